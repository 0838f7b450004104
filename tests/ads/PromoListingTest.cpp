// Reading the promotion listing: element children in order, short entries and unsafe addresses skipped,
// and no input, however damaged, does harm.
#include "ads/PromoListing.h"

#include <gtest/gtest.h>

#include <random>

namespace ns {
namespace {

// The listing holds five entries, two good and three bad in different ways: too few children, a
// link that is not http(s), and a flag of 0. The good ones name their children differently, since
// children count by position and not by name, and a fourth child is ignored.
TEST(PromoListing, KeepsWellFormedEntriesAndSaysWhyTheOthersWentOut) {
    const char* xml = R"(<?xml version="1.0"?>
<apps>
  <app>
    <link>https://example.org/game-one</link>
    <image>http://127.0.0.1:8000/one.png</image>
    <show>1</show>
  </app>
  <app><link>https://example.org/short</link><image>https://example.org/s.png</image></app>
  <app><a>javascript:alert(1)</a><b>https://example.org/x.png</b><c>1</c></app>
  <app><a>https://example.org/hidden</a><b>https://example.org/h.png</b><c>0</c></app>
  <app>
    <a>https://example.org/game-two</a> <b>https://example.org/two.png</b>
    <c>1</c><d>extra</d>
  </app>
</apps>)";
    const PromoListing::Result r = PromoListing::parse(xml);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].link, "https://example.org/game-one");
    EXPECT_EQ(r.entries[0].picture, "http://127.0.0.1:8000/one.png");
    EXPECT_EQ(r.entries[1].link, "https://example.org/game-two");
    // Reasons are kept in document order, so each index below matches one bad entry.
    ASSERT_EQ(r.skipped.size(), 3u);
    EXPECT_NE(r.skipped[0].find("fewer than three"), std::string::npos);
    EXPECT_NE(r.skipped[1].find("not an http"), std::string::npos);
    EXPECT_NE(r.skipped[2].find("flag \"0\""), std::string::npos);
}

// Covers two kinds of bad input: tags left open, which must give an error, and JSON, for which
// only the lack of entries is checked.
TEST(PromoListing, ADocumentThatIsNotXmlIsRefusedWithItsPlace) {
    const PromoListing::Result r = PromoListing::parse("<apps><app>");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("not XML"), std::string::npos);
    EXPECT_TRUE(PromoListing::parse("{\"apps\": []}").entries.empty());
}

// Random damage to a good listing, a bounded number of times: every result is either refused or holds only
// safe entries.
TEST(PromoListing, DamagedListingsNeverYieldAnUnsafeEntry) {
    const std::string good = "<apps><app><l>https://a.example/x</l><p>https://a.example/p.png</p><f>1</f></app>"
                             "<app><l>https://b.example/y</l><p>https://b.example/q.png</p><f>1</f></app></apps>";
    // The fixed seed makes each run produce the same damaged texts, so a failure can be repeated.
    std::mt19937 rng(12345);
    for (int i = 0; i < 3000; ++i) {
        std::string s = good;
        const int edits = 1 + static_cast<int>(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the length, which is valid for an insert at the end; the
            // other two edits skip it, as there is no character there to change.
            const std::size_t at = rng() % (s.size() + 1);
            switch (rng() % 3) {
            case 0:
                s.insert(at, 1, static_cast<char>(rng() % 256));
                break;
            case 1:
                if (at < s.size()) s.erase(at, 1 + rng() % 8);
                break;
            default:
                // Ten characters, matching the modulus: mostly ones with a meaning in XML or in an
                // address, plus a control character.
                if (at < s.size()) s[at] = "<>/&\"' :j\x01"[rng() % 10];
            }
        }
        const PromoListing::Result r = PromoListing::parse(s);
        // Damaged text may still parse, so the test does not require a refusal; it checks whatever
        // entries come through, and an empty list passes.
        for (const auto& entry : r.entries) {
            EXPECT_EQ(entry.flag, "1");
            EXPECT_TRUE(entry.link.rfind("http://", 0) == 0 || entry.link.rfind("https://", 0) == 0) << s;
        }
    }
}

} // namespace
} // namespace ns
