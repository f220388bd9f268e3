/*
 * Sums each side's seconds per round, keeps every finished round as a row, and gives quantiles of
 * one side's time or of two sides' ratio across those rows. Call add for the sides of a round,
 * then endRound, before reading results.
 */
#include "bench/PairedRounds.h"

#include <algorithm>
#include <cmath>

namespace kovaline {

PairedRounds::PairedRounds(std::size_t sides)
    : current_(sides, 0.0)
{
}

void PairedRounds::add(std::size_t side, double seconds)
{
    // at() throws std::out_of_range for a side not below the count given to the constructor.
    current_.at(side) += seconds;
}

void PairedRounds::endRound()
{
    rounds_.push_back(current_);
    // Zeroing lets several adds to one side in a round sum, without leaking into the next round.
    std::fill(current_.begin(), current_.end(), 0.0);
}

double PairedRounds::ratio(std::size_t a, std::size_t b, double quantile) const
{
    std::vector<double> ratios;
    for (const auto& round : rounds_) {
        // Rounds where side b took no time are left out rather than divided by zero.
        if (round.at(b) > 0)
            ratios.push_back(round.at(a) / round.at(b));
    }
    return quantileOf(std::move(ratios), quantile);
}

double PairedRounds::time(std::size_t side, double quantile) const
{
    std::vector<double> times;
    for (const auto& round : rounds_)
        times.push_back(round.at(side));
    return quantileOf(std::move(times), quantile);
}

// Linear between the two nearest ranks.
double PairedRounds::quantileOf(std::vector<double> values, double quantile)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Five values at quantile 0.9 give rank 3.6: below 3, above 4, result values[3] + 0.6 ×
    // (values[4] − values[3]).
    const double rank = std::clamp(quantile, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const auto above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

}
