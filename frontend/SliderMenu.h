/*
 * Works with two positions on one 0 to 1 scale: the bar's value, which decides the slide in focus,
 * and k, the place the buttons aim for. start() derives the step between slides from the list's
 * length, so it has to run before any update(). Each update() takes in a drag, eases the positions
 * toward a slide's resting place and rescales the slides; after a button press it also pulls the
 * bar toward k, until a drag copies the bar into k and ends that pull.
 */
#pragma once
// A horizontal carousel of slides on a scroll bar: dragged or stepped with next/previous, it eases
// onto the nearest slide, and the slide in focus grows and is drawn on top.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace rw {
class Canvas;
class RectTransform;
class Scrollbar;
}

class SliderMenu : public rw::Behaviour {
public:
    RW_COMPONENT(SliderMenu)

    rw::Ref<rw::Canvas> YourCanvas;
    int SlidesInView = 0;
    rw::ClipRef buttonSound;
    bool Enable_Show_ScrollBar = false;
    rw::Ref<rw::Scrollbar> HorizontalScrollBar;
    bool ShowButtons = false;
    std::string ButtonSprite;
    float k = 0.f;
    bool ButtonClicked = false;
    std::string Background;
    rw::Ref<rw::RectTransform> ScrollContent;
    std::vector<rw::Ref<rw::GameObject>> LevelThumbnails;
    std::string SlidesNamePrefix = "Button 0";
    float Element_Width = 0.f;
    float Element_Height = 0.f;
    // start() overwrites this with 36 and Element_Scale with 1.3, so values set earlier do not
    // last.
    float Element_Margin = 0.f;
    float Element_Scale = 0.f;
    float Transition_In = 0.f;
    float Transition_Out = 0.f;
    glm::vec4 PreviousSlideColor{1.f, 1.f, 1.f, 255.f};
    glm::vec4 ActiveSlideColor{1.f, 1.f, 1.f, 255.f};
    glm::vec4 NextSlideColor{1.f, 1.f, 1.f, 255.f};
    bool DesktopPlatform = false;
    float n = 0.f;
    // Five slides give n = 4 and a step of 0.25, so slide 2 rests at 0.5.
    float ScrollSteps = 0.f;

    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void NextButton();
    void PreviousButton();
    void ContentDrag();

private:
    void followPointer();
    void snapValue();
    void snapTarget();
    void focusSlides();
    // With five slides, slide 2 owns positions above 0.375 up to and including 0.625.
    bool inCatchment(float position, std::size_t slide) const;
    void playButtonSound();

    bool dragging_ = false;
    float lastPointerX_ = 0.f;
};
