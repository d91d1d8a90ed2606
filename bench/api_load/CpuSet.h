// A set of CPUs written as taskset writes it ("2-7", "2,4,8-11"). The load generator pins the
// servers to one set and itself to another, so neither takes the other's cores and nginx gets
// exactly as many as the API server.
#pragma once
#include <sched.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quillmoor::Lanefall::Bench {

class CpuSet {
public:
    CpuSet() = default;

    // Throws std::invalid_argument for a malformed list.
    static CpuSet Parse(const std::string& text) {
        CpuSet set;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t comma = std::min(text.find(',', at), text.size());
            const std::string item = text.substr(at, comma - at);
            const std::size_t dash = item.find('-');
            try {
                const int first = std::stoi(item.substr(0, dash));
                const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
                if (first < 0 || last < first || last >= CPU_SETSIZE) throw std::invalid_argument(item);
                for (int cpu = first; cpu <= last; ++cpu) set.Add(cpu);
            } catch (const std::exception&) {
                throw std::invalid_argument("bad CPU list " + text);
            }
            at = comma + 1;
        }
        if (set.cpus_.empty()) throw std::invalid_argument("empty CPU list");
        return set;
    }

    // The CPUs this process may run on now.
    static CpuSet Allowed() {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        CpuSet set;
        if (::sched_getaffinity(0, sizeof mask, &mask) != 0) return set;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &mask)) set.Add(cpu);
        return set;
    }

    CpuSet Without(const CpuSet& other) const {
        CpuSet rest;
        for (int cpu : cpus_)
            if (!other.Has(cpu)) rest.Add(cpu);
        return rest;
    }

    bool Has(int cpu) const {
        for (int c : cpus_)
            if (c == cpu) return true;
        return false;
    }
    void Add(int cpu) {
        if (!Has(cpu)) cpus_.push_back(cpu);
    }
    bool empty() const { return cpus_.empty(); }
    int size() const { return static_cast<int>(cpus_.size()); }

    // "2-7,9" (ascending, ranges joined).
    std::string Text() const {
        std::vector<int> sorted = cpus_;
        std::sort(sorted.begin(), sorted.end());
        std::string text;
        for (std::size_t i = 0; i < sorted.size();) {
            std::size_t j = i;
            while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
            if (!text.empty()) text += ',';
            text += std::to_string(sorted[i]);
            if (j > i) text += "-" + std::to_string(sorted[j]);
            i = j + 1;
        }
        return text;
    }

    // Pins the calling process (its threads made from now on too); throws std::runtime_error.
    void PinThisProcess() const {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        for (int cpu : cpus_) CPU_SET(cpu, &mask);
        if (::sched_setaffinity(0, sizeof mask, &mask) != 0) throw std::runtime_error("cannot pin to CPUs " + Text());
    }

    // The prefix that starts a program on this set (every thread and child it makes stays there);
    // none for an empty set.
    std::vector<std::string> LaunchPrefix() const {
        if (cpus_.empty()) return {};
        return {"/usr/bin/taskset", "-c", Text()};
    }

private:
    std::vector<int> cpus_;
};

}  // namespace Quillmoor::Lanefall::Bench
