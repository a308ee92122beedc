#pragma once
// DeviceService<T>: the one active implementation of a device service (opening a web page,
// network reachability, keeping the screen awake). The desktop implementation serves until
// something else is installed; tests install a recording fake for their scope with ScopedDevice.

#include <memory>
#include <utility>

namespace engine {

// Base of a service interface T, which declares `static std::unique_ptr<T> MakeDesktop();`: the
// implementation the program runs with, which in the browser build is the service's browser form
// where a page has one of its own.
template <typename T>
class DeviceService {
public:
    using ServiceType = T;
    virtual ~DeviceService() = default;

    // The service the game uses now. Main thread only.
    static T& Active() { return *Slot(); }
    // Makes `service` the active one and hands back the previous one; null puts the desktop one back.
    static std::unique_ptr<T> Install(std::unique_ptr<T> service) {
        if (!service) service = T::MakeDesktop();
        Slot().swap(service);
        return service;
    }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot = T::MakeDesktop();
        return slot;
    }
};

// Installs a `Fake` for the lifetime of this object, then puts the previous service back.
template <typename Fake>
class ScopedDevice {
public:
    using Service = typename Fake::ServiceType;

    template <typename... Args>
    explicit ScopedDevice(Args&&... args) {
        auto fake = std::make_unique<Fake>(std::forward<Args>(args)...);
        fake_ = fake.get();
        previous_ = Service::Install(std::move(fake));
    }
    ~ScopedDevice() { Service::Install(std::move(previous_)); }
    ScopedDevice(const ScopedDevice&) = delete;
    ScopedDevice& operator=(const ScopedDevice&) = delete;

    Fake& operator*() const { return *fake_; }
    Fake* operator->() const { return fake_; }

private:
    Fake* fake_ = nullptr;
    std::unique_ptr<Service> previous_;
};

}  // namespace engine
