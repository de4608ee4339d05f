#pragma once
// Resolves the clickable links of the rich-text label on the same object to addresses, through a list
// of name/address pairs, and opens the first matching address.
#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
template <class T> class MethodTable;
}

namespace game {

/// One link of the label: its name as written in the rich text and the address it opens.
struct HyperLinkDetails {
    std::string hyperlinkName;
    std::string hyperlinkURL;
    void fields(engine::FieldVisitor& v);
};

class HrefManager : public engine::Component {
public:
    std::vector<HyperLinkDetails> hyperLinkDetails;

    void onEnabled() override;
    void onDisabled() override;
    void OnHrefClick(std::string hrefName);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<HrefManager>& t);

private:
    std::uint32_t subscription_ = 0; // the label's link-click subscription while enabled, 0 when none
};

} // namespace game
