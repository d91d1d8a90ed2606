/*
 * Checks that the locator's passes walk the services in registration order, that a service can
 * still be looked up after Dispose, and that bad registrations and lookups throw the expected
 * exception types. The order is observed through a shared log to which the recording services
 * append. The refusal cases use a service with empty bodies, as only its type matters there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Core/ServiceLocatorBase.h"

namespace Quillmoor::Lanefall {
namespace {

std::vector<std::string> g_calls;

class IAlpha : public IService {};
class IBeta : public IService {};
class IUnused : public IService {};

class Recording : public IAlpha, public IBeta {
public:
    explicit Recording(std::string name) : _name(std::move(name)) {}
    void Init() override { g_calls.push_back(_name + ".Init"); }
    void Update() override { g_calls.push_back(_name + ".Update"); }
    void Dispose() override { g_calls.push_back(_name + ".Dispose"); }

private:
    std::string _name;
};

class AlphaOnly : public IAlpha {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
};

class Locator : public ServiceLocatorBase {};

TEST(ServiceLocator, PassesRunInRegistrationOrderAndRegistrationsSurviveDispose) {
    // The log is global, so entries left by an earlier run in the same process would break the
    // comparison below.
    g_calls.clear();
    Locator locator;
    // Recording has two IService bases, one through each interface, so its pointer does not
    // convert to shared_ptr<IService> directly; going through IBeta first picks one.
    locator.AddService<IBeta>(std::shared_ptr<IBeta>(std::make_shared<Recording>("first")));
    locator.AddService<IAlpha>(std::shared_ptr<IAlpha>(std::make_shared<Recording>("second")));
    locator.InitServices();
    locator.Update();
    locator.Dispose();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Init", "second.Init", "first.Update", "second.Update",
                                                 "first.Dispose", "second.Dispose"}));
    EXPECT_NO_THROW(locator.GetService<IAlpha>());
}

TEST(ServiceLocator, WrongRegistrationsAreProgrammingErrors) {
    Locator locator;
    try {
        locator.AddService<IBeta>(std::make_shared<AlphaOnly>());
        FAIL() << "registered a service under an interface it does not implement";
    } catch (const std::logic_error& e) {
        std::string expected = "Service Quillmoor::Lanefall::(anonymous namespace)::AlphaOnly have not implemented interface: "
                               "Quillmoor::Lanefall::(anonymous namespace)::IBeta";
        EXPECT_EQ(e.what(), expected);
    }
    locator.AddService<IAlpha>(std::make_shared<AlphaOnly>());
    // invalid_argument derives from logic_error, so naming it here tells a duplicate key from the
    // missing interface above.
    EXPECT_THROW(locator.AddService<IAlpha>(std::make_shared<AlphaOnly>()), std::invalid_argument);
    EXPECT_THROW(locator.GetService<IUnused>(), std::out_of_range);
}

}  // namespace
}  // namespace Quillmoor::Lanefall
