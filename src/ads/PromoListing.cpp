/*
 * Turns the listing text into entries to show plus a reason for every app element left out. A
 * document that fails to parse ends at once with error set and ok false; after that, unusable
 * entries only add to skipped and ok stays true, even when no entry is kept.
 */
#include "ads/PromoListing.h"

#include "platform/net/HttpClient.h"

#include <pugixml.hpp>

namespace ns {

PromoListing::Result PromoListing::parse(std::string_view text) {
    Result r;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        r.error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return r;
    }
    r.ok = true;
    // Counts skipped elements too, so "entry 4" is the fourth app in the document.
    int n = 0;
    for (const pugi::xpath_node& node : doc.select_nodes("//apps/app")) {
        ++n;
        std::vector<std::string> fields;
        // Stops at the third element, so further children are ignored.
        for (pugi::xml_node child = node.node().first_child(); child && fields.size() < 3;
             child = child.next_sibling())
            if (child.type() == pugi::node_element) fields.emplace_back(child.child_value());
        const std::string where = "entry " + std::to_string(n);
        if (fields.size() < 3) {
            r.skipped.push_back(where + ": fewer than three fields");
            continue;
        }
        Entry e{fields[0], fields[1], fields[2]};
        if (e.flag != "1") {
            r.skipped.push_back(where + ": not to be shown (flag \"" + e.flag + "\")");
            continue;
        }
        if (!HttpClient::isFetchable(e.link) || !HttpClient::isFetchable(e.picture)) {
            r.skipped.push_back(where + ": link or picture is not an http or https address");
            continue;
        }
        r.entries.push_back(std::move(e));
    }
    return r;
}

} // namespace ns
