/*
 * Collects medians from each batch of reported runs before the console prints it, for lookup by
 * function name afterwards.
 */
#include "bench/MedianReporter.h"

void MedianReporter::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            // The adjusted time is in the run's own unit; dividing by the multiplier gives
            // seconds: 250 microseconds / 1e6 = 0.00025.
            medians_[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    ConsoleReporter::ReportRuns(reports);
}

std::optional<double> MedianReporter::median(const std::string& name) const {
    const auto found = medians_.find(name);
    if (found == medians_.end()) {
        return std::nullopt;
    }
    return found->second;
}
