#pragma once

#include <memory>
#include <utility>

namespace engine {

// The shared switch of one registration: the registry keeps it, handles see it.
struct ConnectionLink {
    bool connected = true;
};

// A non-owning handle to one registration (signal slot, ticker, delayed call).
// Copyable; the registration stays until Disconnect() or until the registry
// drops it (for owner-bound registrations: when the owner is destroyed).
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<ConnectionLink> link)
        : link_(std::move(link)) {}

    void Disconnect() {
        if (auto link = link_.lock())
            link->connected = false;
        link_.reset();
    }
    bool IsConnected() const {
        auto link = link_.lock();
        return link && link->connected;
    }

private:
    std::weak_ptr<ConnectionLink> link_;
};

// Owns a registration: disconnects it when destroyed or reassigned.
class [[nodiscard]] ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection)
        : connection_(std::move(connection)) {} // NOLINT
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept
        : connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ~ScopedConnection() { connection_.Disconnect(); }

    void Disconnect() { connection_.Disconnect(); }
    bool IsConnected() const { return connection_.IsConnected(); }
    // Gives up ownership; the registration then lives until disconnected by hand.
    Connection Release() { return std::exchange(connection_, {}); }

private:
    Connection connection_;
};

} // namespace engine
