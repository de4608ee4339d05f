/*
 * Separates link markup from visible text by plain searches for the opening and closing tags,
 * without a general parser. onReady() writes the stripped text to the label once, while
 * clickLink() reads the names afresh from the raw text and raises the event for a known one.
 */
#include "game/screens/RichTextLabel.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/UiText.h"

#include <algorithm>

namespace game {

namespace {
constexpr std::string_view openTag = "<link=\"";
constexpr std::string_view closeTag = "</link>";
} // namespace

void RichTextLabel::fields(engine::FieldVisitor& v) {
    FIELD(v, text);
    FIELD(v, linkClicked);
}

void RichTextLabel::methods(engine::MethodTable<RichTextLabel>& t) { METHOD(t, clickLink); }

void RichTextLabel::onReady() {
    if (auto* shown = sceneObject().getComponent<engine::UiText>()) shown->text = plainText();
}

void RichTextLabel::clickLink(std::string name) {
    const std::vector<std::string> names = linkNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        engine::Log::info(engine::str(describe(), ": no link named '", name, "' in the text"));
        return;
    }
    // The name is passed on as given; repeated names in the text therefore raise the same event.
    linkClicked.raise(name);
}

std::vector<std::string> RichTextLabel::linkNames() const {
    std::vector<std::string> names;
    for (std::size_t at = text.find(openTag); at != std::string::npos; at = text.find(openTag, at)) {
        // For a link named "shop" at offset 0 the tag is 7 characters long, so start is 7, end is
        // 11 and the name is the 4 characters between.
        const std::size_t start = at + openTag.size();
        const std::size_t end = text.find("\">", start);
        // An opening tag that is not finished ends the scan; names found before it are kept.
        if (end == std::string::npos) break;
        names.push_back(text.substr(start, end - start));
        at = end;
    }
    return names;
}

std::string RichTextLabel::plainText() const {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        // The compare is cut off at the end of the text, so a short tail just counts as unequal.
        if (text.compare(at, openTag.size(), openTag) == 0) {
            const std::size_t end = text.find("\">", at);
            if (end != std::string::npos) {
                // Skips the closing quote and bracket. An unfinished opening tag falls through
                // instead and is copied as ordinary text.
                at = end + 2;
                continue;
            }
        }
        if (text.compare(at, closeTag.size(), closeTag) == 0) {
            at += closeTag.size();
            continue;
        }
        out += text[at++];
    }
    return out;
}

} // namespace game
