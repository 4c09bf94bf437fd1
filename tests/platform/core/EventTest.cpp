/*
 * Checks that an event tells its handlers apart by subscriber and method together, and that a
 * destroyed subscriber neither counts nor gets called. Each Listener logs the calls it receives in
 * its own vector, so a test can see which object was reached and through which method.
 */
#include "EngineTest.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <string>
#include <vector>

namespace rw::test {
namespace {

class Listener : public Behaviour {
public:
    RW_COMPONENT(Listener)
    std::vector<std::string> heard;
    void first(std::string sender, EventArgs) { heard.push_back("first " + sender); }
    void second(std::string sender, EventArgs) { heard.push_back("second " + sender); }
};

class Events : public EngineTest {};

TEST_F(Events, RemovesExactlyTheSubscriberAndMethodItWasGiven) {
    auto* a = GameObject::create("A")->addComponent<Listener>();
    auto* b = GameObject::create("B")->addComponent<Listener>();
    Event e;
    e.add(a, &Listener::first);
    e.add(a, &Listener::second);
    e.add(b, &Listener::first);
    // Takes out one pair: a keeps second and b keeps first, so a single raise leaves one entry in
    // each log.
    e.remove(a, &Listener::first);
    e.remove(b, &Listener::second); // never added: nothing happens
    e.raise("x");
    EXPECT_EQ(a->heard, (std::vector<std::string>{"second x"}));
    EXPECT_EQ(b->heard, (std::vector<std::string>{"first x"}));
}

TEST_F(Events, DestroyedSubscriberIsSkippedAndNoLongerCounts) {
    GameObject* obj = GameObject::create("A");
    auto* a = obj->addComponent<Listener>();
    Event e;
    e.add(a, &Listener::first);
    EXPECT_TRUE(e.hasHandlers());
    destroy(obj);
    frames(1);
    EXPECT_FALSE(e.hasHandlers());
    e.raise("x"); // would touch freed memory if it called through
}

} // namespace
} // namespace rw::test
