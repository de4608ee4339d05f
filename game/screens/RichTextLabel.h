#pragma once
// A label whose text carries clickable links written as <link="name">shown text</link>. The label
// shows the text without the markup through the UiText on its object; the links are clicked through
// the buttons laid over their words, which call clickLink with the link's name.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {
template <class T> class MethodTable;
}

namespace game {

class RichTextLabel : public engine::Component {
public:
    /// The text with its link markup.
    std::string text;
    /// Raised with the link's name when one of the label's links is clicked.
    engine::Event<std::string> linkClicked;

    void onReady() override;
    /// A click on the link `name`; names not written in the text are ignored with a log line.
    void clickLink(std::string name);

    /// The link names in the order they appear in the text.
    std::vector<std::string> linkNames() const;
    /// The text as shown: the markup removed.
    std::string plainText() const;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<RichTextLabel>& t);
};

} // namespace game
