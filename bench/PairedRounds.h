#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kovaline {

// Times of several sides measured round by round in the same run, and the spread of their
// ratios over the rounds: a ratio taken within one round sees the same load on both sides.
//
//     PairedRounds rounds(2);
//     for (int round = 0; round < 20; ++round) {
//         rounds.add(0, timeOurs());
//         rounds.add(1, timeReference());
//         rounds.endRound();
//     }
//     double median = rounds.ratio(0, 1, 0.5);
class PairedRounds {
public:
    explicit PairedRounds(std::size_t sides);

    // Adds seconds to the side's time in the round under way.
    void add(std::size_t side, double seconds);
    void endRound();

    std::size_t rounds() const { return rounds_.size(); }
    // The quantile (0.5 the median, 0.9 the 90th percentile) over the rounds of side a's time
    // divided by side b's; 0 before the first round.
    double ratio(std::size_t a, std::size_t b, double quantile) const;
    // The quantile over the rounds of the side's time.
    double time(std::size_t side, double quantile) const;

private:
    static double quantileOf(std::vector<double> values, double quantile);

    std::vector<double> current_;
    std::vector<std::vector<double>> rounds_;
};

}
