/*
 * Counts the lines of a world text block, lists its fields and methods, and keeps the live list of
 * Text3D in step with the component's life.
 */
#include "engine/render/Text3D.h"

#include "engine/core/Registry.h"
#include "engine/render/LiveList.h"

#include <algorithm>

namespace engine {

int Text3D::lineCount() const {
    if (text.empty()) return 0;
    // A trailing newline adds an empty last line: "a\nb\n" gives 3.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void Text3D::fields(FieldVisitor& v) {
    FIELD(v, text);
    FIELD(v, fontSize);
    FIELD(v, color);
    FIELD(v, alignment);
    FIELD(v, anchor);
    FIELD(v, sortingLayer);
    FIELD(v, sortingOrder);
}

void Text3D::methods(MethodTable<Text3D>& t) {
    METHOD(t, setText);
    METHOD(t, lineCount);
}

void Text3D::onEnabled() { liveList<Text3D>().add(this); }
void Text3D::onDisabled() { liveList<Text3D>().remove(this); }
void Text3D::onEngineDetach() { liveList<Text3D>().remove(this); }
// Repeated here so that the list keeps no dangling pointer.
Text3D::~Text3D() { liveList<Text3D>().remove(this); }

} // namespace engine
