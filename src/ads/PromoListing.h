// The promotion listing: an XML document of `app` elements inside `apps`, each with three child elements in
// order: the link to open, the address of the button's picture, and a flag ("1": show it). Entries are read
// by their element children (whitespace between them is no entry), an entry with fewer than three is skipped,
// and only http and https addresses are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ns {

class PromoListing {
public:
    struct Entry {
        std::string link;
        std::string picture;
        std::string flag;
    };
    struct Result {
        bool ok = false;
        std::string error;            // the document is not XML
        std::vector<Entry> entries;   // those to show, in document order
        std::vector<std::string> skipped; // one line per entry left out, saying why
    };

    static Result parse(std::string_view text);
};

} // namespace ns
