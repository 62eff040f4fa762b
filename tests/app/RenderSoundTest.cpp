/*
 * Writes a plot's sound and its points to files from within the test's own process, then checks
 * the returned status, the text on standard error and what was left on disk. The fixture makes a
 * fresh temporary folder and removes it afterwards, and the values suite inherits it. Given a path
 * alone, the functions render one click's plot; a drawing function passed as second argument takes
 * its place, which is how an error in mid-plot is brought about. The expected values file is put
 * together from the call listing.
 */
#include "app/CallListing.h"
#include "app/Render.h"
#include "platform/RuntimeError.h"
#include "plot/Plot.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The frames of the WAV at path, or -1 where there is none.
sf_count_t framesOf(const std::string& path) {
    // libsndfile wants the format field to be zero before it opens a file for reading, hence the
    // braces. A file it cannot open gives -1, which no frame count equals, so an absent WAV fails
    // the comparison.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return -1;
    }
    sf_close(file);
    return info.frames;
}

class RenderedSoundFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plotgraph-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so it needs a string it can modify. If
        // it fails, the assertion leaves SetUp with folder_ still empty, and GoogleTest skips the
        // test's body but still runs TearDown.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }

  private:
    std::filesystem::path folder_;
};

} // namespace

TEST_F(RenderedSoundFile, OfOneClickHoldsEverySample) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::renderSoundToFile(path("plot.wav")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A frame holds one value for each channel, so this count does not depend on the number of
    // channels.
    EXPECT_EQ(framesOf(path("plot.wav")), 216000);
}

TEST_F(RenderedSoundFile, OfAPlotStoppedByAnErrorIsThatErrorWithNothingWritten) {
    testing::internal::CaptureStderr();
    // Three points are drawn before the error, so a sound saved as it grows would leave a file for
    // the last check to find.
    const int status = app::renderSoundToFile(path("plot.wav"), [](platform::DrawingArea& area) {
        for (const float x : {-9.0F, -8.99F, -8.98F}) {
            (void)area.PSet(x, 1, 255);
        }
        platform::raiseOverflowError();
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "plotgraph: error 6: Overflow: a 16-bit counter went past 32767\n");
    EXPECT_FALSE(std::filesystem::exists(path("plot.wav")));
}

TEST_F(RenderedSoundFile, InAMissingFolderIsTheFileErrorWithNothingWritten) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::renderSoundToFile(path("missing/plot.wav")), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // reason after it open.
    EXPECT_EQ(errors.rfind("plotgraph: error 75: ", 0), 0U) << errors;
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

namespace {

class RenderedValuesFile : public RenderedSoundFile {};

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The curve's points as the call listing has them: "PSet X Y COLOUR" lines, X and Y as written.
std::vector<std::pair<std::string, std::string>> listedPoints() {
    std::ostringstream out, errors;
    EXPECT_EQ(app::listPlotCalls(plot::PlotGraph, out, errors), 0);
    std::vector<std::pair<std::string, std::string>> points;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, x, y, colour;
        // "PSet -8.99 0.8784565 255" gives the pair -8.99 and 0.8784565, kept as text so that the
        // spelling can be compared. Lines with another name or fewer than four words are passed
        // over.
        if (words >> name >> x >> y >> colour && name == "PSet") {
            points.emplace_back(x, y);
        }
    }
    return points;
}

float singleOf(const std::string& text) {
    float value = 0;
    // from_chars ignores the locale and stops at the first character it cannot use, so the end
    // pointer is checked too: "1.5x" would give 1.5 but fail.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(result.ec == std::errc() && result.ptr == text.data() + text.size()) << text;
    return value;
}

} // namespace

// Each line is the sample as --calls writes it, and reads back as the very singles.
TEST_F(RenderedValuesFile, OfOneClickIsEverySampleAsTheCallListingWritesIt) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::renderValuesToFile(path("plot.csv")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const auto points = listedPoints();
    ASSERT_EQ(points.size(), 1800U);
    std::string expected = "x,y\n";
    for (const auto& [x, y] : points) {
        expected += x + "," + y + "\n";
    }
    const std::string written = contentsOf(path("plot.csv"));
    EXPECT_EQ(written, expected);

    std::istringstream lines(written);
    std::string line;
    // Passes over the heading, so that lines and points run in step below.
    std::getline(lines, line);
    for (const auto& [x, y] : points) {
        ASSERT_TRUE(std::getline(lines, line));
        const auto comma = line.find(',');
        // Comparing the bits tells 0 from -0, which == holds equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(singleOf(line.substr(0, comma))),
                  std::bit_cast<std::uint32_t>(singleOf(x)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(singleOf(line.substr(comma + 1))),
                  std::bit_cast<std::uint32_t>(singleOf(y)));
    }

    // A second render in the same process must not be changed by anything the first one left in
    // memory.
    EXPECT_EQ(app::renderValuesToFile(path("again.csv")), 0);
    EXPECT_EQ(contentsOf(path("again.csv")), written);
}

TEST_F(RenderedValuesFile, OfAPlotStoppedByAnErrorIsThatErrorWithNothingWritten) {
    testing::internal::CaptureStderr();
    const int status = app::renderValuesToFile(path("plot.csv"), [](platform::DrawingArea& area) {
        (void)area.PSet(-9, 1, 255);
        platform::raiseOverflowError();
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "plotgraph: error 6: Overflow: a 16-bit counter went past 32767\n");
    EXPECT_FALSE(std::filesystem::exists(path("plot.csv")));
}
