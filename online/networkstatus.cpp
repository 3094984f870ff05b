#include "online/networkstatus.h"

#include <QNetworkConfigurationManager>
#include <QtGlobal>

namespace {
std::unique_ptr<NetworkStatus> &currentStatus()
{
    static std::unique_ptr<NetworkStatus> status;
    return status;
}
}

// Qt 5.15 marks the bearer API deprecated, but it is the toolkit's only
// answer to "is this machine online".
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
bool SystemNetworkStatus::isOnline() const
{
    QNetworkConfigurationManager manager;
    return manager.isOnline();
}
QT_WARNING_POP

NetworkStatus &networkStatus()
{
    auto &status = currentStatus();
    if (!status) {
        if (qEnvironmentVariableIsSet("VELASCA_NETWORK_ONLINE"))
            status = std::make_unique<FixedNetworkStatus>(qEnvironmentVariable("VELASCA_NETWORK_ONLINE") == QLatin1String("1"));
        else
            status = std::make_unique<SystemNetworkStatus>();
    }
    return *status;
}

void installNetworkStatus(std::unique_ptr<NetworkStatus> status)
{
    currentStatus() = std::move(status);
}
