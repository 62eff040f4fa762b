// Uses one feature that lives in a module twice, as the installed program does, from a copy of
// the installed layout: once with the module as the test left it, then again after putting the
// module given in its place. Prints one line for each use: "ok", or "problem" and the error.
//
// Usage: module_retry_driver wave|sound|printing|glyphs|png MODULE_IN_THE_LAYOUT MENDED_MODULE

#include "picture/Canvas.h"
#include "picture/LabelGlyphs.h"
#include "picture/PngEncoder.h"
#include "platform/RuntimeError.h"
#include "sound/CurveSound.h"
#include "sound/SoundPlayer.h"
#include "sound/WaveFile.h"
#include "window/PrintingLoader.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The one line of a use: "ok" or "problem REASON".
using Use = std::function<std::string()>;

std::string raised(const Use& use) {
    try {
        return use();
    } catch (const platform::RuntimeError& error) {
        return std::string("problem ") + error.what();
    }
}

std::string encodeWave() {
    sound::StereoSound sound;
    sound.values.assign(2 * 100, 0);
    return sound::waveBytes(sound).empty() ? "problem no bytes" : "ok";
}

// The sound module's failure to load reaches the problem handler during play; once loaded, the
// player's own thread may also tell that no server answers, which is no concern here.
std::string playSound(sound::SoundPlayer& player, std::vector<std::string>& problems,
                      std::mutex& guard) {
    {
        const std::lock_guard lock(guard);
        problems.clear();
    }
    player.play(sound::SoundSynthesis({{0.0F, 0.0F}}, 100));
    const std::lock_guard lock(guard);
    for (const std::string& problem : problems) {
        if (problem.find("cannot be loaded") != std::string::npos) {
            return "problem " + problem;
        }
    }
    return "ok";
}

std::string readLabelGlyphs() {
    const auto& glyphs = picture::LabelGlyphs::load(picture::PictureDrawing::defaultLabelFontFile(),
                                                    picture::LabelPixelSize);
    return glyphs.bitmapAt(0).ink.empty() ? "problem no glyph" : "ok";
}

std::string encodePng() {
    const picture::Canvas canvas({4, 3}, 1.0, {});
    return picture::pngBytes(canvas).empty() ? "problem no bytes" : "ok";
}

std::string loadPrinting() {
    window::printing();
    return "ok";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s wave|sound|printing|glyphs|png MODULE MENDED_MODULE\n",
                     argv[0]);
        return 2;
    }
    const std::string feature = argv[1];
    std::mutex guard;
    std::vector<std::string> problems;
    sound::SoundPlayer player("module retry", [&](const std::string& problem) {
        const std::lock_guard lock(guard);
        problems.push_back(problem);
    });
    const std::map<std::string, Use> uses{
        {"wave", encodeWave},       {"sound", [&] { return playSound(player, problems, guard); }},
        {"printing", loadPrinting}, {"glyphs", readLabelGlyphs},
        {"png", encodePng},
    };
    const auto use = uses.find(feature);
    if (use == uses.end()) {
        std::fprintf(stderr, "unknown feature %s\n", feature.c_str());
        return 2;
    }
    std::printf("%s\n", raised(use->second).c_str());
    std::error_code error;
    std::filesystem::remove(argv[2], error);
    if (!std::filesystem::copy_file(argv[3], argv[2], error)) {
        std::fprintf(stderr, "cannot mend %s: %s\n", argv[2], error.message().c_str());
        return 2;
    }
    std::printf("%s\n", raised(use->second).c_str());
    player.stop();
    return 0;
}
