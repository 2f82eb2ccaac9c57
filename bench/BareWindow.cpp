// The launch reference for the bench: a bare Qt Widgets window with the main
// window's layout and nothing else (its own executable, linking Qt Widgets
// alone): a menu bar with two menus, a text field, a popup and a one-column
// list with its heading, 320 x 100 below the bar. Runs until it is told to quit.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTreeWidget>

int main(int argc, char** argv)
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
