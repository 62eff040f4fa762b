#include "app/Render.h"
#include "platform/RuntimeError.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The frames of the WAV at path, or -1 where there is none.
sf_count_t framesOf(const std::string& path) {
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
    EXPECT_EQ(renderSoundToFile(path("plot.wav")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(framesOf(path("plot.wav")), 216000);
}

TEST_F(RenderedSoundFile, OfAPlotStoppedByAnErrorIsThatErrorWithNothingWritten) {
    testing::internal::CaptureStderr();
    const int status = renderSoundToFile(path("plot.wav"), [](platform::DrawingArea& area) {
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
    EXPECT_EQ(renderSoundToFile(path("missing/plot.wav")), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.rfind("plotgraph: error 75: ", 0), 0U) << errors;
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
}
