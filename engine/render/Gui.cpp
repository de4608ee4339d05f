#include "engine/render/Gui.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
struct GuiState {
    std::vector<UiItem> items;
    std::uint64_t frame = 0; // the frame the items were drawn in
};
GuiState& state() {
    static GuiState s;
    return s;
}
// Drawing starts over each frame, so labels drawn in an earlier frame never pile up.
std::vector<UiItem>& current() {
    GuiState& s = state();
    if (s.frame != Time::frameCount()) {
        s.items.clear();
        s.frame = Time::frameCount();
    }
    return s.items;
}
// Above every canvas: immediate labels draw on top.
constexpr int kGuiSortingOrder = 1 << 30;
} // namespace

void Gui::label(Rect r, const std::string& text) { label(r, text, Color{}, 20.0f); }

void Gui::label(Rect r, const std::string& text, Color color, float pixelSize) {
    UiItem item;
    item.rect = {r.x, r.y, r.width, r.height};
    item.color = {color.r, color.g, color.b, color.a};
    item.text = text.empty() ? std::string() : text;
    item.textSize = pixelSize;
    item.align = TextAlign::Left;
    item.sortingOrder = kGuiSortingOrder;
    if (!item.text.empty()) current().push_back(std::move(item));
}

void Gui::box(Rect r, Color color) {
    UiItem item;
    item.rect = {r.x, r.y, r.width, r.height};
    item.color = {color.r, color.g, color.b, color.a};
    item.sortingOrder = kGuiSortingOrder;
    current().push_back(std::move(item));
}

const std::vector<UiItem>& Gui::items() { return current(); }

} // namespace engine
