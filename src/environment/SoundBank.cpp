/*
 * Synthesises the sounds from code and keeps the finished clips by name. Each recipe lays tones,
 * glides, plucks and noise into a Synth at times in seconds, evens out the level and builds the
 * clip. clip() looks in made_ first and runs the recipe from the table only on a miss.
 * musicClips() and effectClips() first let prepare() fill made_ from worker threads, then collect
 * through clipOrNull(), where a failure becomes a null entry. made_ and failed_ have no lock, so
 * calls on one bank must not overlap.
 */
#include "environment/SoundBank.h"

#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"

#include <cmath>
#include <functional>
#include <future>
#include <stdexcept>
#include <utility>

namespace ns {

namespace {

constexpr int kRate = SoundBank::kSampleRate;

// Equal temperament counted from note 69 at 440 Hz, twelve notes to a doubling: 57 gives 220 Hz,
// 45 gives 110 Hz.
float midi(int note) {
    return 440.f * std::pow(2.f, static_cast<float>(note - 69) / 12.f);
}

ClipRef horn() {
    // Two reed tones a major third apart with a soft start and a longer fall; long enough for a held
    // horn, which the release cuts short.
    constexpr float kLength = 3.f;
    Synth s(kRate, kLength);
    // Strengths of the harmonics, fundamental first, shared by both reeds so that they sound like
    // one instrument.
    const auto reed = {1.f, 0.55f, 0.35f, 0.2f, 0.12f, 0.06f};
    s.tone(0.f, kLength, 330.f, 0.4f, reed, 0.06f, 0.25f);
    s.tone(0.f, kLength, 415.3f, 0.4f, reed, 0.06f, 0.25f);
    s.noise(0.f, kLength, 0.03f, 2000.f, 0.06f, 0.f, 11);
    // The levels inside a recipe only balance its parts against each other; normalize comes after
    // the last part and sets the level of the whole.
    return s.normalize(0.8f).build(SoundBank::kHorn);
}

ClipRef brakeSqueal() {
    Synth s(kRate, 1.6f);
    s.glide(0.f, 1.6f, 2250.f, 2050.f, 0.4f, {1.f, 0.25f}, 0.08f, 0.45f);
    s.pulse(0.f, 1.6f, 6.f, 0.3f);
    s.noise(0.f, 1.6f, 0.2f, 4500.f, 0.05f, 0.6f, 23);
    return s.normalize(0.6f).build(SoundBank::kBrake);
}

ClipRef brakeHalt() {
    // Air let out of the brake pipe, the shoes biting, and a falling squeal as the train settles.
    Synth s(kRate, 2.f);
    s.noise(0.f, 2.f, 0.6f, 3200.f, 0.02f, 0.7f, 5);
    s.glide(0.1f, 1.5f, 1850.f, 1500.f, 0.3f, {1.f, 0.3f, 0.1f}, 0.1f, 0.5f);
    s.pulse(0.1f, 1.5f, 5.f, 0.25f);
    s.noise(0.f, 1.2f, 0.35f, 180.f, 0.05f, 0.5f, 9);
    return s.normalize(0.7f).build(SoundBank::kBrakeHalt);
}

// Two impacts: the main one at 0, with a low thud falling from 90 to 40 Hz and four ringing metal
// notes, and a smaller one at 0.35 s. The second ends at 1.35 s, inside the 1.8 s buffer.
ClipRef crash() {
    Synth s(kRate, 1.8f);
    s.noise(0.f, 1.8f, 1.f, 2500.f, 0.002f, 0.25f, 77);
    s.glide(0.f, 0.6f, 90.f, 40.f, 0.9f, {1.f, 0.3f}, 0.002f, 0.3f);
    for (float f : {523.f, 1371.f, 2217.f, 3150.f})
        s.pluck(0.f, 1.5f, f, 0.25f, 0.35f);
    s.noise(0.35f, 1.f, 0.5f, 1500.f, 0.002f, 0.2f, 78);
    s.pluck(0.35f, 1.f, 847.f, 0.15f, 0.3f);
    return s.normalize(0.9f).build(SoundBank::kCrash);
}

// Two plucks an octave apart in 60 ms; the lower one is given the longer decay, 0.012 against
// 0.008.
ClipRef click() {
    Synth s(kRate, 0.06f);
    s.pluck(0.f, 0.06f, 1800.f, 0.6f, 0.008f);
    s.pluck(0.f, 0.06f, 900.f, 0.4f, 0.012f);
    return s.normalize(0.6f).build(SoundBank::kButtonClick);
}

ClipRef door(bool opening) {
    // A pneumatic hiss with the door motor gliding, ending on a soft stop (opening) or a shut thunk.
    Synth s(kRate, 1.f);
    s.noise(0.f, 0.9f, 0.45f, 5000.f, 0.04f, 0.4f, opening ? 31 : 37);
    if (opening)
        s.glide(0.05f, 0.75f, 170.f, 260.f, 0.2f, {1.f, 0.4f, 0.2f}, 0.05f, 0.2f);
    else
        s.glide(0.05f, 0.7f, 260.f, 170.f, 0.2f, {1.f, 0.4f, 0.2f}, 0.05f, 0.1f);
    // The stop falls where the motor's glide ends: 0.05 + 0.75 = 0.8 s when opening, 0.05 + 0.7 =
    // 0.75 s when closing. Change a glide's length and this has to move with it.
    const float stopAt = opening ? 0.8f : 0.75f;
    s.noise(stopAt, 0.2f, opening ? 0.3f : 0.8f, 400.f, 0.002f, 0.05f, 41);
    s.pluck(stopAt, 0.2f, opening ? 140.f : 90.f, opening ? 0.2f : 0.5f, 0.05f);
    return s.normalize(0.7f).build(opening ? SoundBank::kDoorOpen : SoundBank::kDoorClose);
}

ClipRef engineIdle() {
    // A diesel at rest: 45 Hz with strong harmonics, beating at its firing rate. 2 s, whole cycles of both.
    Synth s(kRate, 2.1f);
    // The two zeros at the end leave out the soft start and the fall, which would be heard as a
    // dip on each repeat. In 2 s the hum makes 45 x 2 = 90 cycles and the beat 7.5 x 2 = 15, so
    // both meet themselves at the loop point.
    s.tone(0.f, 2.1f, 45.f, 0.5f, {1.f, 0.6f, 0.4f, 0.25f, 0.15f, 0.1f}, 0.f, 0.f);
    s.pulse(0.f, 2.1f, 7.5f, 0.35f);
    s.noise(0.f, 2.1f, 0.12f, 300.f, 0.f, 0.f, 3);
    // The 0.1 s beyond the 2 s loop is what loopSeam uses up to join the end to the start.
    return s.loopSeam(0.1f).normalize(0.7f).build(SoundBank::kEngineIdle);
}

// The dry and the rainy loop share the hum, rumble and wheel beat, and rain only adds to them. The
// hum fits the 2 s loop with 110 x 2 = 220 whole cycles, so a new kRunningHum should keep that
// product whole.
ClipRef running(bool rain) {
    // 2 s: the traction hum, a low rumble, and the wheels over two rail joints, one a second
    // ("clickety ... clack").
    Synth s(kRate, 2.1f);
    s.tone(0.f, 2.1f, SoundBank::kRunningHum, 0.55f, {1.f, 0.25f, 0.1f}, 0.f, 0.f);
    s.noise(0.f, 2.1f, 0.2f, 250.f, 0.f, 0.f, 17);
    // Pairs of hits at 0.1 and 0.22 s, then at 1.1 and 1.22 s. With a 2 s loop the next pair comes
    // at 2.1 s, so the beat stays one second apart across the repeat.
    for (float beat : {0.1f, 1.1f})
        for (float t : {beat, beat + 0.12f}) {
            // The last argument is derived from the hit's time, so the four hits do not all get
            // the same value.
            s.noise(t, 0.12f, 0.5f, 3000.f, 0.001f, 0.025f, static_cast<std::uint32_t>(t * 1000.f) + 1);
            s.pluck(t, 0.12f, 700.f, 0.15f, 0.03f);
        }
    if (rain) {
        s.noise(0.f, 2.1f, 0.22f, 6000.f, 0.f, 0.f, 99);
        // The i % 5 and i % 7 terms break up the even spacing and pitch without a random source,
        // so the clip comes out the same each time. Most gaps are 0.098 s, but after each fifth
        // drop only 0.033 s; pitches run from 2400 to 3480 Hz. The last drop starts at 1.994 s and
        // ends within the 2.1 s buffer.
        for (int i = 0; i < 24; ++i) // drops on the roof
            s.pluck(0.085f * static_cast<float>(i) + 0.013f * static_cast<float>(i % 5), 0.05f,
                    2400.f + 180.f * static_cast<float>(i % 7), 0.05f, 0.01f);
    }
    return s.loopSeam(0.1f).normalize(0.8f).build(rain ? SoundBank::kTrainRunningRain : SoundBank::kTrainRunning);
}

ClipRef crossingBell() {
    // A level crossing's bell, struck twice a second: a bright strike with the inharmonic partials of a
    // small bell, each ringing down before the next.
    Synth s(kRate, 1.f);
    // Strikes at 0 and 0.5 s in a clip of exactly 1 s, so the rhythm stays even when it repeats.
    // The partials lie at 1250, 3450 and 6750 Hz, and the higher ones are weaker and die away
    // sooner.
    for (float t : {0.f, 0.5f}) {
        s.pluck(t, 0.5f, SoundBank::kBellStrike, 0.5f, 0.12f);
        s.pluck(t, 0.5f, SoundBank::kBellStrike * 2.76f, 0.2f, 0.06f);
        s.pluck(t, 0.5f, SoundBank::kBellStrike * 5.4f, 0.08f, 0.03f);
        s.noise(t, 0.03f, 0.2f, 6000.f, 0.001f, 0.01f, static_cast<std::uint32_t>(t * 10.f) + 51);
    }
    return s.normalize(0.7f).build(SoundBank::kCrossingBell);
}

ClipRef platformChatter() {
    // People waiting on a platform: a few voices, each a gliding buzz broken into syllables, over a soft
    // murmur. 4 s, looped.
    constexpr float kLength = 4.f;
    Synth s(kRate, kLength + 0.5f);
    // from and to are seconds, pitch and drift are Hz, syllables is a rate per second. The first
    // voice glides from 190 to 220 Hz between 0.1 and 1.6 s.
    struct Voice {
        float from, to, pitch, drift, syllables;
    };
    const Voice voices[] = {{0.1f, 1.6f, 190.f, 30.f, 5.f},
                            {0.9f, 2.4f, 125.f, -15.f, 4.f},
                            {2.0f, 3.7f, 230.f, -40.f, 5.5f},
                            {2.6f, 4.2f, 140.f, 20.f, 4.5f},
                            {0.4f, 1.2f, 260.f, 25.f, 6.f}};
    for (const Voice& v : voices) {
        s.glide(v.from, v.to - v.from, v.pitch, v.pitch + v.drift, 0.12f, {1.f, 0.7f, 0.5f, 0.3f, 0.15f}, 0.08f, 0.15f);
        s.pulse(v.from, v.to - v.from, v.syllables, 0.8f);
    }
    s.noise(0.f, kLength + 0.5f, 0.08f, 1200.f, 0.f, 0.f, 61);
    // The fourth voice runs to 4.2 s, past the 4 s loop; wrapTail folds that end onto the start
    // instead of cutting the voice off. Levels are set last, since folding adds sound on top of
    // sound.
    return s.wrapTail(kLength).loopSeam(0.1f).normalize(0.6f).build(SoundBank::kPlatformChatter);
}

// beat is the start counted from 0 and beats the length, both in beats, so a tune's tempo can
// change without touching its notes; note is a MIDI number for midi().
struct Note {
    float beat, beats;
    int note;
};

// A tune: plucked lead and bass, and a soft held chord per bar, at `bpm`; looped tunes fold their tail over.
ClipRef tune(const char* name, float bpm, float beats, bool looped, const std::vector<Note>& lead,
             const std::vector<Note>& bass, const std::vector<std::vector<int>>& chords) {
    // At 120 bpm a beat is 0.5 s and 16 beats last 8 s. The buffer gets one second more, as notes
    // ring past their written length: a lead note on beat 15 ends at 7.5 + 0.5 + 0.5 = 8.5 s.
    const float beat = 60.f / bpm;
    const float length = beats * beat;
    Synth s(kRate, length + 1.f);
    for (const Note& n : lead)
        s.pluck(n.beat * beat, n.beats * beat + 0.5f, midi(n.note), 0.35f, 0.3f, {1.f, 0.45f, 0.2f, 0.08f});
    for (const Note& n : bass)
        s.pluck(n.beat * beat, n.beats * beat + 0.3f, midi(n.note), 0.4f, 0.45f, {1.f, 0.3f});
    // The position in chords is the bar number, at four beats a bar, so a silent bar needs an
    // empty entry to keep the later ones in place.
    for (std::size_t bar = 0; bar < chords.size(); ++bar)
        for (int n : chords[bar])
            s.tone(static_cast<float>(bar) * 4.f * beat, 4.f * beat, midi(n), 0.06f, {1.f, 0.2f}, 0.3f, 0.4f);
    // Folds what rings after the last beat onto the start, so the repeat falls exactly on the
    // beat; an unlooped tune keeps its tail and fades out.
    if (looped) s.wrapTail(length);
    return s.normalize(0.7f).build(name);
}

ClipRef menuMusic() {
    // C, A minor, F, G; a gentle line over it.
    std::vector<Note> lead = {{0, 1, 64},  {1, 1, 67},  {2, 1, 69},  {3, 1, 67},  {4, 1, 64},
                              {5, 1, 62},  {6, 2, 60},  {8, 1, 65},  {9, 1, 69},  {10, 1, 72},
                              {11, 1, 69}, {12, 1, 71}, {13, 1, 67}, {14, 1, 62}, {15, 1, 67}};
    std::vector<Note> bass = {{0, 2, 48}, {2, 2, 48},  {4, 2, 45},  {6, 2, 45},
                              {8, 2, 41}, {10, 2, 41}, {12, 2, 43}, {14, 2, 43}};
    return tune(SoundBank::kMusicMenu, 120.f, 16.f, true, lead, bass,
                {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}});
}

ClipRef garageMusic() {
    // G, D, E minor, C; a bouncier line.
    std::vector<Note> lead = {{0, 0.5f, 67},    {0.5f, 0.5f, 71}, {1, 1, 74},  {2, 1, 71},  {3, 1, 67}, {4, 0.5f, 66},
                              {4.5f, 0.5f, 69}, {5, 1, 74},       {6, 2, 69},  {8, 1, 71},  {9, 1, 67}, {10, 1, 64},
                              {11, 1, 67},      {12, 1, 72},      {13, 1, 71}, {14, 1, 69}, {15, 1, 66}};
    std::vector<Note> bass = {{0, 1, 43}, {2, 1, 50},  {4, 1, 50},  {6, 1, 45},
                              {8, 1, 40}, {10, 1, 47}, {12, 1, 48}, {14, 1, 43}};
    return tune(SoundBank::kMusicGarage, 112.f, 16.f, true, lead, bass,
                {{55, 59, 62}, {50, 54, 57}, {52, 55, 59}, {48, 52, 55}});
}

ClipRef completeMusic() {
    // A rising fanfare that lands on a bright C major chord.
    std::vector<Note> lead = {{0, 0.5f, 60}, {0.5f, 0.5f, 64}, {1, 0.5f, 67}, {1.5f, 0.5f, 72},
                              {2, 0.5f, 67}, {2.5f, 0.5f, 72}, {3, 3, 76},    {3, 3, 79}};
    std::vector<Note> bass = {{0, 2, 48}, {3, 3, 36}};
    // The empty first bar holds the chord back to beat 4, one beat after the two closing lead
    // notes come in.
    return tune(SoundBank::kMusicLevelComplete, 132.f, 7.f, false, lead, bass, {{}, {60, 64, 67, 72}});
}

ClipRef failedMusic() {
    // A slow fall of semitones into a low A minor.
    std::vector<Note> lead = {{0, 1, 67}, {1, 1, 66}, {2, 1, 65}, {3, 3, 64}};
    // The bass drops an octave with the last lead note, from 110 Hz to 55 Hz.
    std::vector<Note> bass = {{0, 3, 45}, {3, 3, 33}};
    return tune(SoundBank::kMusicLevelFailed, 80.f, 6.f, false, lead, bass, {{57, 60, 64}, {45, 52, 57}});
}

// Each key must be the name its recipe passes to build(), and a sound without an entry here is
// unknown to clip(), prepare() and names(). The table is built on first use; std::less<> lets a
// string_view be looked up without making a string.
const std::map<std::string, std::function<ClipRef()>, std::less<>>& recipes() {
    static const std::map<std::string, std::function<ClipRef()>, std::less<>> table = {
        {SoundBank::kHorn, horn},
        {SoundBank::kBrakeHalt, brakeHalt},
        {SoundBank::kBrake, brakeSqueal},
        {SoundBank::kCrash, crash},
        {SoundBank::kButtonClick, click},
        {SoundBank::kDoorOpen, [] { return door(true); }},
        {SoundBank::kDoorClose, [] { return door(false); }},
        {SoundBank::kEngineIdle, engineIdle},
        {SoundBank::kTrainRunning, [] { return running(false); }},
        {SoundBank::kTrainRunningRain, [] { return running(true); }},
        {SoundBank::kCrossingBell, crossingBell},
        {SoundBank::kPlatformChatter, platformChatter},
        {SoundBank::kMusicMenu, menuMusic},
        {SoundBank::kMusicGarage, garageMusic},
        {SoundBank::kMusicLevelComplete, completeMusic},
        {SoundBank::kMusicLevelFailed, failedMusic},
    };
    return table;
}

} // namespace

SoundBank& SoundBank::of(Engine& engine) {
    return engine.installed<SoundBank>("SoundBank");
}

// Collected once from the table and so in the map's sorted order, not the order written there.
const std::vector<std::string>& SoundBank::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const auto& [name, make] : recipes())
            v.push_back(name);
        return v;
    }();
    return all;
}

ClipRef SoundBank::clip(std::string_view name) {
    if (auto it = made_.find(name); it != made_.end()) return it->second;
    auto recipe = recipes().find(name);
    if (recipe == recipes().end()) {
        std::string known;
        for (const std::string& n : names())
            known += (known.empty() ? "" : ", ") + n;
        throw std::invalid_argument("SoundBank: no sound named \"" + std::string(name) + "\" (there are " + known +
                                    ")");
    }
    // If the recipe throws, nothing is stored and the exception goes to the caller, so a later
    // call tries again.
    ClipRef made = recipe->second();
    made_.emplace(std::string(name), made);
    return made;
}

ClipRef SoundBank::clipOrNull(std::string_view name) {
    try {
        return clip(name);
    } catch (const std::exception& e) {
        // insert() reports true only for a new name, which keeps the log to one line per sound;
        // the recipe itself is still tried again on each call.
        if (failed_.insert(std::string(name)).second)
            engine().log().error(std::string(e.what()) + "; that sound stays silent");
        return nullptr;
    }
}

void SoundBank::prepare(std::initializer_list<std::string_view> wanted) {
    std::vector<std::pair<std::string_view, std::future<ClipRef>>> making;
    for (std::string_view name : wanted) {
        // Names that have failed before are not given a thread again.
        if (made_.count(name) || failed_.count(name)) continue;
        auto recipe = recipes().find(name);
        if (recipe == recipes().end()) continue;
        // made_ is not filled until the second loop, so a name listed twice has to be caught among
        // the jobs already started.
        bool twice = false;
        for (const auto& m : making)
            twice = twice || m.first == name;
        if (twice) continue;
        making.emplace_back(name, std::async(std::launch::async, recipe->second));
    }
    // Only the calling thread writes to made_; the workers just return their clip. get() waits for
    // its worker and rethrows whatever the recipe threw.
    for (auto& [name, clip] : making) {
        try {
            made_.emplace(std::string(name), clip.get());
        } catch (const std::exception&) {
            // Made again (and reported) when it is asked for.
        }
    }
}

std::vector<ClipRef> SoundBank::musicClips() {
    // Only makes the clips ahead, so its order is free; the order of the returned list is the
    // index order and must stay.
    prepare({kMusicMenu, kMusicGarage, kMusicLevelComplete, kMusicLevelFailed});
    return {clipOrNull(kMusicMenu), clipOrNull(kMusicGarage), clipOrNull(kMusicLevelComplete),
            clipOrNull(kMusicLevelFailed)};
}

std::vector<ClipRef> SoundBank::effectClips() {
    prepare({kHorn, kBrakeHalt, kCrash, kButtonClick, kDoorOpen, kDoorClose});
    // A clip that fails still takes its place as nullptr, so the sounds after it keep their
    // indices.
    return {clipOrNull(kHorn),        clipOrNull(kBrakeHalt), clipOrNull(kCrash),
            clipOrNull(kButtonClick), clipOrNull(kDoorOpen),  clipOrNull(kDoorClose)};
}

} // namespace ns
