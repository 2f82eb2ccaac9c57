/*
 * Runs one update check on a thread of its own. Run starts Event_Run, which asks the site for
 * "<name key>/version.txt", sending the application name as user agent and allowing ten seconds. A
 * reply that names the application but lacks its current version text leads to a message posted
 * through App::displayMessage. The request and cancel share stop_, and the destructor cancels
 * before it joins, so a pending request ends before the object goes.
 */
#include "CheckForUpdateThread.h"

#include "App.h"

#include "platform/Guard.h"
#include "platform/HttpClient.h"
#include "platform/Localization.h"
#include "platform/Services.h"

#include <QUrl>

#include <chrono>

namespace {

constexpr std::chrono::seconds kTimeout{10};
constexpr QStringView kPlaceholder = u"%APPLICATIONNAME%";

} // namespace

CheckForUpdateThread::~CheckForUpdateThread()
{
    cancel();
    if (thread_.joinable())
        thread_.join();
}

void CheckForUpdateThread::Run()
{
    // A second call while the thread is joinable starts nothing.
    if (thread_.joinable())
        return;
    thread_ = platform::services().startThread([this] { platform::runGuarded([this] { Event_Run(); }); });
}

void CheckForUpdateThread::cancel()
{
    stop_.request_stop();
}

QString CheckForUpdateThread::nameKey(const QString& applicationName)
{
    QString key = applicationName;
    key.remove(QLatin1Char(' '));
    key = key.toLower();
    // What may stand in a path segment as it is stays so: an ordinary name
    // comes out unchanged, and nothing in a name can add a segment, a query
    // or a fragment.
    QString segment = QString::fromLatin1(QUrl::toPercentEncoding(key, "!$&'()*+,;=:@"));
    // A name reducing to "." or ".." would address the current or parent folder; it becomes "%2E"
    // or "%2E%2E" instead.
    if (segment == QLatin1String(".") || segment == QLatin1String(".."))
        segment.replace(QLatin1Char('.'), QLatin1String("%2E"));
    return segment;
}

void CheckForUpdateThread::Event_Run()
{
    const platform::Services& services = platform::services();
    if (!services.httpGet)
        return;
    App* app = platform::checkNotNil(App::instance());

    platform::HttpGetRequest request;
    request.userAgent = app->applicationName();
    request.address = services.websiteAddress + QLatin1Char('/') + nameKey(app->applicationName())
        + QStringLiteral("/version.txt");
    request.timeout = kTimeout;
    const QByteArray reply = services.httpGet(request, stop_.get_token());
    // A cancel during the request throws away whatever came back.
    if (stop_.stop_requested())
        return;

    // The body carries no encoding: both searches are plain byte searches.
    const QString name = app->applicationName();
    // Example: for name "My App" and version "2.1", a reply holding "My App 2.2" shows the
    // message, while one holding "My App 2.1" or lacking "My App" shows nothing.
    if (!reply.contains(name.toUtf8()))
        return;
    if (reply.contains(app->versionText().toUtf8()))
        return;

    QString message = NewVersionAvailableMessage();
    const qsizetype at = message.indexOf(kPlaceholder);
    // Only the first placeholder is replaced; a translation without one is shown as it is.
    if (at >= 0)
        message.replace(at, kPlaceholder.size(), name);
    app->displayMessage(message);
}

QString CheckForUpdateThread::NewVersionAvailableMessage()
{
    return platform::localizedString("CheckForUpdateThread.NewVersionAvailableMessage",
        QStringLiteral("Update notification\r\rA new version of %APPLICATIONNAME% is available online.\r"
                       "You can download it right now from our website."));
}
