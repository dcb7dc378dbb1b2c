#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The variant choice. On the two variant buttons it stores the choice and moves the mark; on a
/// decoration node it dresses the node in the second variant's picture and greys it out when its
/// seat is empty, both as the screen opens.
class LudoSelection : public platform::Behaviour {
public:
    /// The picture a decoration node shows in the second variant.
    platform::SpriteRef Ludo2 = nullptr;
    /// A variant button, not a decoration: it keeps its own picture.
    bool IsTrueOnSelection = false;
    bool isGreen = false, isRed = false, isYellow = false, isBlue = false;

    static void describe(platform::Describer<LudoSelection>& d);
    void start() override;

    /// Chooses the second variant (on the button that is the second child of its parent).
    void Selection();
    /// Chooses the first, normal variant (on the button that is the first child).
    void NoSelection();

private:
    void showMark(bool shown) const;
    void showSiblingMark(std::size_t sibling, bool shown) const;
    void greyOutIfEmpty();
    bool isSecondVariantButton() const;
};

}  // namespace game
