// Runs every benchmark, then prints each one's real time and CPU time as ratios to the "Reference" benchmark of its
// group (the part of the name before the first '/'), measured in the same run. With --benchmark_repetitions the
// ratios are those of the medians. On a loaded machine the CPU time leaves out the time the benchmark waited for a
// processor, which the real time counts.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            // With repetitions, the medians stand for their runs.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred)
                continue;
            if (median)
                m_Medians = true;
            else if (m_Medians || run.repetitions > 1)
                continue;
            const std::string name = run.run_name.function_name;
            const size_t slash = name.find('/');
            const std::string group = name.substr(0, slash);
            const Times time = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            const size_t next = slash == std::string::npos ? slash : name.find('/', slash + 1);
            const bool isReference =
                slash != std::string::npos &&
                name.substr(slash + 1, next == std::string::npos ? next : next - slash - 1) == "Reference";
            if (isReference)
                m_References[group] = time;
            else
                m_Results.push_back({name, group, time});
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatio to the reference of the same run (lower is faster):\n");
        std::printf("  %-50s %8s %8s\n", "", "real", "CPU");
        for (const Result& result : m_Results)
        {
            auto reference = m_References.find(result.group);
            if (reference == m_References.end() || reference->second.real <= 0.0 || reference->second.cpu <= 0.0)
                std::printf("  %-50s (no reference)\n", result.name.c_str());
            else
                std::printf("  %-50s %8.3f %8.3f\n", result.name.c_str(), result.time.real / reference->second.real,
                            result.time.cpu / reference->second.cpu);
        }
    }

private:
    struct Times
    {
        double real, cpu;
    };
    struct Result
    {
        std::string name, group;
        Times time;
    };
    std::map<std::string, Times> m_References;
    std::vector<Result> m_Results;
    bool m_Medians = false;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
