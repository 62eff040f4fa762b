#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

// Shows the results as the console reporter does and keeps each benchmark's median real time, so
// that two benchmarks of the same run can be compared.
class MedianReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& reports) override;

    // The median real time of the benchmark in seconds, if it ran with repetitions.
    std::optional<double> median(const std::string& name) const;

  private:
    std::map<std::string, double> medians_;
};
