/*
 * Gives UI tests a small world in which they can lay out rectangles, feed pointer input and read
 * back what happened. The fixture's constructor builds the canvas and the event system; the
 * helpers then hang objects under that canvas, turn an object into a screen point, and pass such
 * points to the event system as presses and releases. The recorder is a component to attach to an
 * object under test, and several recorders can share one log, which shows the order of events
 * across objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UiSystem.h"
#include "Tests/Support/TestEngine.h"

namespace uitest {

// A fresh engine with an 800 x 600 screen, one overlay canvas and an event system.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        ui.SetScreenSize({800, 600});
        canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // A rectangle of `size` whose pivot sits at `position` from the parent's centre.
    engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, glm::vec2 position,
                                glm::vec2 size) {
        auto* object = engine::GameObject::Create(name);
        // A null parent means the fixture's canvas, so an object at {200, 0} has its pivot at
        // screen point (600, 300) on the 800 x 600 screen.
        object->GetTransform().SetParent(&(parent ? parent : canvasObject)->GetTransform(), false);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    // Makes a rectangle with a coloured image and, for any other T, adds a T to the same object
    // after the image. The returned pointer is the T, so the image behind a Button has to be
    // fetched from its object.
    template <class T = engine::UIImage>
    T* Box(const std::string& name, engine::GameObject* parent, glm::vec2 position, glm::vec2 size,
           engine::Color color = engine::Color::White()) {
        auto* rect = Rect(name, parent, position, size);
        auto& object = rect->GetGameObject();
        auto* image = object.AddComponent<engine::UIImage>();
        image->SetColor(color);
        // The choice is made at compile time because the branch not taken would not compile: a
        // UIImage pointer does not convert to an unrelated T pointer.
        if constexpr (std::is_same_v<T, engine::UIImage>) {
            return image;
        } else {
            return object.AddComponent<T>();
        }
    }

    // Screen point of a rectangle's centre.
    glm::vec2 Centre(engine::GameObject* object) {
        auto corners = object->GetComponent<engine::RectTransform>()->WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle wherever the
        // pivot is.
        return glm::vec2((corners[0] + corners[2]) * 0.5f);
    }
    glm::vec2 Centre(engine::Component* component) { return Centre(&component->GetGameObject()); }

    // Press and release are two separate pointer updates at the same point. A test that needs a
    // drag calls ProcessPointer itself, with both flags false for the moves between.
    void Click(glm::vec2 at) {
        events->ProcessPointer(at, true, false);
        events->ProcessPointer(at, false, true);
    }

    // Members are initialised in the order they are declared, so the engine has to stay above the
    // line that asks for the current UiSystem.
    testing_support::TestEngine test;
    engine::UiSystem& ui = engine::UiSystem::Current();
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

// Writes each UI event it receives as "<name> <event>" into a shared log.
class EventRecorder : public engine::Component,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::ISelectHandler,
                      public engine::IDeselectHandler,
                      public engine::ISubmitHandler,
                      public engine::ICancelHandler {
public:
    // Has to point at a vector before the first event arrives, because Write uses it unchecked.
    // The recorder does not own it.
    std::vector<std::string>* log = nullptr;

    void Write(const char* event) { log->push_back(GetGameObject().Name() + " " + event); }
    void OnPointerEnter(engine::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Write("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Write("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Write("click"); }
    void OnSelect(engine::BaseEventData&) override { Write("select"); }
    void OnDeselect(engine::BaseEventData&) override { Write("deselect"); }
    void OnSubmit(engine::BaseEventData&) override { Write("submit"); }
    void OnCancel(engine::BaseEventData&) override { Write("cancel"); }
};

}  // namespace uitest
