#include "Benchmarks.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTreeWidget>

// The main window's layout and nothing else: a menu bar with two menus, a
// text field, a popup and a list with a heading, 320 x 100 below the bar.
int runBareWindow(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Edit"))->addAction(QStringLiteral("Select All"));
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About..."));
    auto* content = new QWidget(&window);
    content->setMinimumSize(320, 100);
    window.setCentralWidget(content);
    auto* field = new QLineEdit(content);
    field->setGeometry(10, 10, 190, 20);
    auto* popup = new QComboBox(content);
    popup->addItems({QStringLiteral("English"), QStringLiteral("French")});
    popup->setGeometry(210, 10, 100, 20);
    auto* list = new QTreeWidget(content);
    list->setHeaderLabels({QStringLiteral("Suggestions")});
    list->setGeometry(10, 40, 300, 50);
    window.resize(320, 100 + window.menuBar()->sizeHint().height());
    window.show();
    return application.exec();
}
