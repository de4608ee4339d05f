#pragma once
// A dialog button: a sprite with a tap area in front of a camera. While pressed it shows its pressed
// picture and shrinks elastically; released over itself it raises TouchDown_Click_Event with its own
// object. A press that slides off and is released elsewhere only restores the look.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Types.h"

namespace engine {
class Camera;
class SceneObject;
class Sprite;
class SpriteDrawer;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class DialogButton : public engine::Component {
public:
    /// Normal and pressed pictures.
    engine::Ref<engine::Sprite> texture1;
    engine::Ref<engine::Sprite> texture2;
    /// Raised on a completed tap with the button's object.
    engine::Event<engine::Ref<engine::SceneObject>> TouchDown_Click_Event;
    /// Pressed and not yet released.
    bool isTouchDown = false;
    /// Swap pictures at all.
    bool hasTexture = false;
    /// The button reacts to input.
    bool isActive = true;
    /// Press feedback (picture and shrink) suppressed; the click is still raised.
    bool disabled = false;
    /// Shows the pictures; the sprite drawer on the button's object.
    engine::Ref<engine::SpriteDrawer> render;
    /// The camera taps are cast from; the camera of the object tagged "HUDCamera" when not set.
    engine::Ref<engine::Camera> cam;
    /// The button while it is pressed, else empty.
    engine::Ref<engine::SceneObject> selected;
    /// The button's normal x and y scale, taken before the first frame (after stretching).
    float px = 1;
    float py = 1;
    /// How much the pressed button shrinks in x and y (scale units).
    float offsetX = 0.5f;
    float offsetY = 0.5f;
    /// Free tag for the scene's use.
    int Tagging = 0;
    /// Stretch the x position / x scale to the screen.
    bool MultiresPosition = true;
    bool MultiresScale = true;
    /// Design screen size for the stretch, pixels.
    int DefaultScreenHeight = 640;
    int DefaultScreenWidth = 960;

    /// Longest tap ray, world units.
    static constexpr float rayLength = 100.0f;
    /// Seconds of the shrink and spring-back tweens.
    static constexpr float pressTweenSeconds = 0.4f;

    void onReady() override;
    void onFrame() override;

    void SetActive(bool s) { isActive = s; }
    bool GetActive() { return isActive; }
    void SetDisable(bool s) { disabled = s; }
    bool isDisabled() { return disabled; }
    void Normal();
    void Selected();
    void makeMultiresolution(bool multiresScale, bool multiresPosition);
    /// The button's screen rectangle in pixels, origin at the top left.
    engine::Rect createRect();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<DialogButton>& t);

private:
    void pressedLook();
    void springBack();
};

} // namespace game
