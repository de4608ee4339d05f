/*
 * Turns pointer input into one click event per completed tap. onReady finds the camera, stretches
 * the button and records its resting scale; onFrame then casts a ray on frames with pointer
 * activity and follows a press through down, held and release. The members selected and
 * isTouchDown carry the press from frame to frame, and the scale tweens always aim at values
 * derived from the recorded px and py.
 */
#include "game/ui/DialogButton.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/tween/Tween.h"
#include "game/ui/Utils.h"

namespace game {

void DialogButton::fields(engine::FieldVisitor& v) {
    FIELD(v, texture1);
    FIELD(v, texture2);
    FIELD(v, TouchDown_Click_Event);
    FIELD(v, isTouchDown);
    FIELD(v, hasTexture);
    FIELD(v, isActive);
    FIELD(v, disabled);
    FIELD(v, render);
    FIELD(v, cam);
    FIELD(v, selected);
    FIELD(v, px);
    FIELD(v, py);
    FIELD(v, offsetX);
    FIELD(v, offsetY);
    FIELD(v, Tagging);
    FIELD(v, MultiresPosition);
    FIELD(v, MultiresScale);
    FIELD(v, DefaultScreenHeight);
    FIELD(v, DefaultScreenWidth);
}

void DialogButton::methods(engine::MethodTable<DialogButton>& t) {
    METHOD(t, SetActive);
    METHOD(t, GetActive);
    METHOD(t, SetDisable);
    METHOD(t, isDisabled);
    METHOD(t, Normal);
    METHOD(t, Selected);
    METHOD(t, makeMultiresolution);
    METHOD(t, createRect);
}

void DialogButton::onReady() {
    // The game runs in landscape only, so there is no orientation to set here.
    if (!cam.exists())
        if (engine::SceneObject* hud = engine::SceneObject::findWithTag("HUDCamera"))
            cam = engine::Ref<engine::Camera>(hud->getComponent<engine::Camera>());
    // Must come before px and py are read: they are the scale the button springs back to, and
    // reading them earlier would undo the stretch after the first press.
    if (MultiresScale || MultiresPosition) makeMultiresolution(MultiresScale, MultiresPosition);
    const glm::vec3 s = transform().localScale();
    px = s.x;
    py = s.y;
    render = engine::Ref<engine::SpriteDrawer>(sceneObject().getComponent<engine::SpriteDrawer>());
}

void DialogButton::Normal() {
    if (hasTexture) render->sprite = texture1;
}

void DialogButton::Selected() {
    if (hasTexture) render->sprite = texture2;
}

// Multiplies the current x values, so calls compound: with a factor of 1.2, an x scale of 1
// becomes 1.2 and a second call makes it 1.44. px and py are not refreshed here.
void DialogButton::makeMultiresolution(bool multiresScale, bool multiresPosition) {
    const float f =
        Utils::stretchFactor(static_cast<float>(DefaultScreenWidth), static_cast<float>(DefaultScreenHeight));
    engine::Transform& t = transform();
    if (multiresScale) {
        glm::vec3 s = t.localScale();
        s.x *= f;
        t.setLocalScale(s);
    }
    if (multiresPosition) {
        glm::vec3 p = t.localPosition();
        p.x *= f;
        t.setLocalPosition(p);
    }
}

engine::Rect DialogButton::createRect() {
    const glm::vec3 c = cam->worldToScreenPoint(transform().position());
    // Stays zero without a drawer or sprite, which gives an empty rectangle at the button's
    // centre.
    glm::vec2 spriteSize{0.0f};
    if (engine::SpriteDrawer* d = render.get())
        if (engine::Sprite* s = d->sprite.get()) spriteSize = s->pixelSize();
    const float w = Utils::getX(spriteSize.x);
    const float h = Utils::getY(spriteSize.y);
    // Screen points count y from the bottom, hence the flip. On a 640 pixel high screen, a centre
    // at (480, 100) with w 200 and h 80 gives x 380 and y 500.
    return engine::Rect{c.x - w / 2, static_cast<float>(engine::Screen::height()) - c.y - h / 2, w, h};
}

void DialogButton::pressedLook() {
    if (hasTexture) Selected();
    // The target is taken from the resting scale, not the current one, so repeated calls do not
    // shrink the button further. With px 1 and offsetX 0.5 it is 0.5.
    engine::Tween::scaleTo(&sceneObject(), {{"x", px - offsetX},
                                            {"y", py - offsetY},
                                            {"time", pressTweenSeconds},
                                            {"easetype", engine::EaseType::EaseOutElastic}});
}

void DialogButton::springBack() {
    engine::Tween::scaleTo(&sceneObject(),
                           {{"x", px}, {"y", py}, {"time", pressTweenSeconds}, {"easetype", engine::EaseType::EaseOutElastic}});
}

void DialogButton::onFrame() {
    if (!isActive) return;
    const bool down = engine::Input::getMouseButtonDown(0);
    const bool held = engine::Input::getMouseButton(0);
    const bool up = engine::Input::getMouseButtonUp(0);
    // Idle frames stop here, before the ray cast, so a missing camera is only noticed while the
    // pointer is in use.
    if (!down && !held && !up) return;

    // Without a camera no tap can be aimed; `->` ends this frame's step with one log line.
    const engine::Ray ray = cam->screenPointToRay(glm::vec3(engine::Input::mousePosition(), 0.0f));
    engine::RaycastHit hit;
    const bool hitsMe = engine::Physics::raycast(ray, hit, rayLength) && hit.object.get() == &sceneObject();

    if (down) {
        // A press that begins elsewhere leaves selected empty, so sliding onto the button later
        // does nothing.
        if (!hitsMe) return;
        selected = engine::Ref<engine::SceneObject>(&sceneObject());
        isTouchDown = true;
        if (!disabled) pressedLook();
        return;
    }
    if (held) {
        if (!selected.exists() || disabled) return;
        // Sliding off changes nothing during the hold; the look is restored on release.
        if (hitsMe) {
            if (isTouchDown) pressedLook();
            else springBack();
        }
        return;
    }
    // Released this frame.
    if (!selected.exists()) return;
    if (isTouchDown) {
        isTouchDown = false;
        if (!disabled) springBack();
        if (hasTexture) Normal();
    }
    // Compared before selected is emptied. The event is raised last, so subscribers find the
    // button already released and may change it freely.
    const bool overSelected = hit.object.exists() && hit.object == selected;
    selected.reset();
    if (overSelected && TouchDown_Click_Event.hasSubscribers())
        TouchDown_Click_Event.raise(engine::Ref<engine::SceneObject>(&sceneObject()));
}

} // namespace game
