#pragma once

#include <string>

namespace game {

/// Opens a link that scene data gives, through the platform's URL service (never a shell). A link
/// with a scheme ("https:", "market:", "file:") goes out as it stands; a plain path names a page
/// shipped among the game's assets ("privacy/privacy.html", the privacy policy that the privacy
/// link and the consent panel open) and goes out as that file's URL. A path that no asset folder
/// holds is logged and opens nothing.
void openLink(const std::string& link);

/// The address openLink opens for a link, or empty when it names no shipped page.
std::string linkAddress(const std::string& link);

}  // namespace game
