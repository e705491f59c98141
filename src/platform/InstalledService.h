#pragma once

#include <memory>

// The one installed implementation of a service, reached through the service's current(): the
// real backend (Default, made on first use) until another one is installed; installing nullptr
// goes back to the real backend. Tests install recording fakes this way.
template <typename Service, typename Default> class InstalledService {
public:
    static Service& get() {
        std::shared_ptr<Service>& service = slot();
        if (!service)
            service = std::make_shared<Default>();
        return *service;
    }
    static void set(std::shared_ptr<Service> service) { slot() = std::move(service); }

private:
    static std::shared_ptr<Service>& slot() {
        static std::shared_ptr<Service> service;
        return service;
    }
};
