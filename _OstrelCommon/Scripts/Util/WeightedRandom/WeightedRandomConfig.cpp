/*
 * Picks an index by drawing a number below the weight sum and walking the running total until it
 * passes the draw. The sum is cached, so weights changed after the first call to Sum are not
 * counted in it.
 */
#include "_OstrelCommon/Scripts/Util/WeightedRandom/WeightedRandomConfig.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Core/Random.h"

namespace Ostrel::Common {

void WeightedRandomConfig::Weight::DescribeFields(engine::FieldTable<Weight>& fields) {
    fields.Add("name", &Weight::name);
    fields.AddChecked(
        "weight", &Weight::weight, [](int value) { return value >= 0; }, "a weight of 0 or more");
}

void WeightedRandomConfig::DescribeFields(engine::FieldTable<WeightedRandomConfig>& fields) {
    fields.Add("weights", &WeightedRandomConfig::weights);
}

int WeightedRandomConfig::Sum() const {
    if (_sum < 0) {
        long long sum = 0;
        for (const Weight& weight : weights) {
            sum += weight.weight;
        }
        // Added up in 64 bits and capped at the largest int, so the cached sum can't turn
        // negative.
        _sum = sum > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(sum);
    }
    return _sum;
}

int WeightedRandomConfig::GetRandomIndex(engine::Random& random) const {
    const int sum = Sum();
    const int drawn = sum > 0 ? random.Range(0, sum) : 0;
    long long total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        total += weights[i].weight;
        // Weights 2, 0, 3 sum to 5: a draw of 1 gives index 0, a draw of 2 gives index 2.
        if (total > drawn) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace Ostrel::Common
