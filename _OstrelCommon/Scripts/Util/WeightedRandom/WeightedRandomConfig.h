#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Ostrel::Common {

// A table of weights for picking an index at random, each in proportion to
// its weight. Weights are 0 or more (a negative one is refused when the
// asset is read); an entry of weight 0 is never picked unless all are.
struct WeightedRandomConfig : engine::Asset {
    struct Weight {
        std::string name; // a label for the editor
        int weight = 0;

        static void DescribeFields(engine::FieldTable<Weight>& fields);
    };

    std::vector<Weight> weights;

    static void DescribeFields(engine::FieldTable<WeightedRandomConfig>& fields);

    // The sum of the weights, taken at the first pick.
    int Sum() const;
    // An index drawn from `random`; 0 when no weight is above 0.
    int GetRandomIndex(engine::Random& random) const;

private:
    mutable int _sum = -1;
};

} // namespace Ostrel::Common
