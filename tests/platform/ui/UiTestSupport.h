#pragma once
// A canvas to build widgets on and a behaviour that records what reaches it.
#include "EngineTest.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rw::test::uitest {

// Records bound calls as "Operation:argument" and pointer hooks as "down Name" / "up Name".
class Recorder : public Behaviour {
public:
    RW_COMPONENT(Recorder)

    std::vector<std::string> seen;

    void OnButtonClick(std::string name) { seen.push_back("OnButtonClick:" + name); }
    void Toggled(const std::string& value) { seen.push_back("Toggled:" + value); }
    void Scrolled(const std::string& value) { seen.push_back("Scrolled:" + value); }

    void onPointerDown(const PointerEvent&) override { seen.push_back("down " + gameObject().name()); }
    void onPointerUp(const PointerEvent&) override { seen.push_back("up " + gameObject().name()); }

    const CallTable& calls() const override {
        static const CallTable table = CallTable()
                                           .on("OnButtonClick", &Recorder::OnButtonClick)
                                           .on("Toggled", &Recorder::Toggled)
                                           .on("Scrolled", &Recorder::Scrolled);
        return table;
    }
};

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = ui::makeCanvas("Canvas");
        controller = GameObject::create("Controller")->addComponent<Recorder>();
    }

public: // the table-driven tests build their cases through a fixture reference
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::lines()) {
            if (l.level == LogLevel::Error) out.push_back(l.text);
        }
        return out;
    }

    GameObject* canvas = nullptr;
    Recorder* controller = nullptr; // the usual target of bindings
};

inline void expectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

} // namespace rw::test::uitest
