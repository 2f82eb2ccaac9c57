#include "PreferencesModule.h"

#include "App.h"
#include "CommonPreferencesModule.h"

#include "platform/FileAttributes.h"
#include "platform/RegularFile.h"
#include "platform/Services.h"

#include <QDir>

namespace PreferencesModule {

int32_t mainWindowLeft_ = 0;
int32_t mainWindowTop_ = 0;
int32_t mainWindowWidth_ = 0;
int32_t mainWindowHeight_ = 0;
int32_t languagePopupMenuIndex_ = 0;
bool checkForUpdate_ = false;
bool resetPreferences_ = false;

namespace {

constexpr QLatin1StringView kNoFolderMessage("The \"Preferences\" folder does not exist.");
constexpr QLatin1StringView kNoFileMessage("The preferences file does not exist.");
constexpr QLatin1StringView kNotCreatedMessage("The preferences file could not be created.");

void show(QLatin1StringView message)
{
    platform::checkNotNil(App::instance())->displayMessage(message);
}

std::optional<QString> folder()
{
    const auto& get = platform::services().preferencesFolder;
    return get ? get() : std::nullopt;
}

// The folder's item named as the application; empty when no such item can be
// had (no name, or a name that is no plain file name).
QString itemIn(const QString& folderPath)
{
    const QString name = platform::checkNotNil(App::instance())->applicationName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
        return {};
    return QDir(folderPath).filePath(name);
}

int32_t integerOrUnset(const char* key)
{
    const QString k = QLatin1String(key);
    return CommonPreferencesModule::isValueOfVariableDefined(k) ? CommonPreferencesModule::getIntegerOfVariable(k) : -1;
}

} // namespace

void loadPreferences()
{
    if (const auto path = folder())
        CommonPreferencesModule::loadFile(itemIn(*path));
    else
        show(kNoFolderMessage);

    mainWindowLeft_ = integerOrUnset("MAINWINDOWLEFT");
    mainWindowTop_ = integerOrUnset("MAINWINDOWTOP");
    mainWindowWidth_ = integerOrUnset("MAINWINDOWWIDTH");
    mainWindowHeight_ = integerOrUnset("MAINWINDOWHEIGHT");
    languagePopupMenuIndex_ = integerOrUnset("LANGUAGEPOPUPMENUINDEX");
    const QString update = QStringLiteral("CHECKFORUPDATE");
    checkForUpdate_ = CommonPreferencesModule::isValueOfVariableDefined(update)
        && CommonPreferencesModule::getBooleanOfVariable(update);
}

void savePreferences()
{
    const auto path = folder();
    if (!path) {
        show(kNoFolderMessage);
        return;
    }
    const QString item = itemIn(*path);
    if (item.isEmpty()) {
        show(kNoFileMessage);
        return;
    }
    if (resetPreferences_) {
        // Removes what a save would replace, and nothing else.
        platform::removeRegularFile(item);
        return;
    }

    App* app = platform::checkNotNil(App::instance());
    QByteArray content;
    const auto line = [&](const char* key, const QString& value) {
        content += QByteArray(key) + " = " + value.toUtf8() + '\n';
    };
    line("APPLICATIONNAME", app->applicationName());
    line("APPLICATIONVERSION", app->versionText());
    line("MAINWINDOWLEFT", QString::number(mainWindowLeft_));
    line("MAINWINDOWTOP", QString::number(mainWindowTop_));
    line("MAINWINDOWWIDTH", QString::number(mainWindowWidth_));
    line("MAINWINDOWHEIGHT", QString::number(mainWindowHeight_));
    line("LANGUAGEPOPUPMENUINDEX", QString::number(languagePopupMenuIndex_));
    line("CHECKFORUPDATE", CommonPreferencesModule::getStringFromBoolean(checkForUpdate_));

    // Only a file is replaced, the old one or the new one whole: a full disk
    // or a pipe, a device or a folder in its place leaves all as it was.
    if (!platform::replaceRegularFile(item, content)) {
        show(kNotCreatedMessage);
        return;
    }
    platform::setCreatorCode(item, platform::services().identity.creatorCode);
}

} // namespace PreferencesModule
