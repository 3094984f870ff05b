#pragma once
// Whether the machine is online, as the sign-in decisions need it. The
// application asks the system's network configuration; tests fix the answer.
#include <memory>

class NetworkStatus
{
public:
    virtual ~NetworkStatus() = default;
    virtual bool isOnline() const = 0;
};

// QNetworkConfigurationManager::isOnline().
class SystemNetworkStatus : public NetworkStatus
{
public:
    bool isOnline() const override;
};

class FixedNetworkStatus : public NetworkStatus
{
public:
    explicit FixedNetworkStatus(bool online) : m_online(online) {}
    bool isOnline() const override { return m_online; }

private:
    bool m_online;
};

// The status in use, chosen on first use: VELASCA_NETWORK_ONLINE ("0" or
// "1") fixes the answer when set; otherwise the system's.
NetworkStatus &networkStatus();

// Replaces the status in use (tests); nullptr returns to the default choice.
void installNetworkStatus(std::unique_ptr<NetworkStatus> status);
