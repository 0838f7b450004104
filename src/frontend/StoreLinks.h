// The store links of the game, build settings (NS_STORE_DETAILS_URL, NS_PUBLISHER_SEARCH_URL in CMake):
// the game's details page, where the rating prompt sends the player, and the search for the publisher's
// other games. They are opened through SystemServices, which only opens http(s) links.
#pragma once

#ifndef NS_STORE_DETAILS_URL
#define NS_STORE_DETAILS_URL "https://nextstop.example/store/details"
#endif
#ifndef NS_PUBLISHER_SEARCH_URL
#define NS_PUBLISHER_SEARCH_URL "https://nextstop.example/store/search"
#endif

namespace ns::StoreLinks {

inline constexpr const char* kDetails = NS_STORE_DETAILS_URL;
inline constexpr const char* kPublisherSearch = NS_PUBLISHER_SEARCH_URL;

} // namespace ns::StoreLinks
