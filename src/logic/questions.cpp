// The arithmetic questions of the instance library.
#include <algorithm>
#include <random>

#include "globals.hpp"
#include "logic/sounds.hpp"
#include "logic/transforms.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
// Silence between two spoken words, in milliseconds.
constexpr double kWordGapMs = 50;

// Both ends are inclusive.
struct Range {
    int low;
    int high;
    bool empty() const { return low > high; }
};

// The operands that reach the answer: the first operand of "+", the second of "-".
Range operandRange(const std::string& op, int answer, int lo, int hi) {
    if (op == "+") {
        // The partner, answer - operand, must also lie in lo..hi. With 1..10 and answer 12 this
        // gives 2..10.
        return {std::max(lo, answer - hi), std::min(hi, answer - lo)};
    }
    if (op == "-") {
        // Here answer + operand must stay within lo..hi. With 1..10 and answer 3 the operand may
        // be 1..7, so the first number is 4..10.
        return {std::max(lo, lo - answer), std::min(hi, hi - answer)};
    }
    // An empty range, which makes createQuestion pass over an unknown operator.
    return {1, 0};
}
}  // namespace

std::optional<Question> Transforms::createQuestion(int answer,
                                                   const std::vector<std::string>& operators) {
    if (!parent_) {
        return std::nullopt;
    }
    Globals& g = parent_->services().globals;
    std::vector<std::string> least;
    int fewest = 0;
    for (const std::string& op : operators) {
        // Skipping an operator already in the tie keeps a repeated name from raising its chance in
        // the draw.
        if (operandRange(op, answer, g.g_minnumber, g.g_maxnumber).empty() ||
            std::find(least.begin(), least.end(), op) != least.end()) {
            continue;
        }
        const int used = operatorUse_[op];
        // A lower count restarts the tie list; an equal one joins it. With "+" used twice and "-"
        // once, only "-" remains.
        if (least.empty() || used < fewest) {
            least = {op};
            fewest = used;
        } else if (used == fewest) {
            least.push_back(op);
        }
    }
    if (least.empty()) {
        return std::nullopt;
    }
    const std::string op =
        least[std::uniform_int_distribution<std::size_t>(0, least.size() - 1)(g.rng)];
    // Counted only once a question is certain, so failed calls do not shift the balance.
    ++operatorUse_[op];
    const Range range = operandRange(op, answer, g.g_minnumber, g.g_maxnumber);
    const int operand = std::uniform_int_distribution<int>(range.low, range.high)(g.rng);
    if (op == "+") {
        return Question{operand, op, answer - operand, answer};
    }
    return Question{answer + operand, op, operand, answer};
}

int Transforms::sayQuestion(const Question& question, bool withAnswer, bool useAnd) {
    auto* sounds = parent_ ? dynamic_cast<Sounds*>(&parent_->sounds()) : nullptr;
    if (!sounds) {
        return 0;
    }
    std::vector<std::string> words{std::to_string(question.first), useAnd ? "and" : question.op,
                                   std::to_string(question.second)};
    if (withAnswer) {
        words.push_back("=");
        words.push_back(std::to_string(question.answer));
    }
    const std::weak_ptr<Sounds> weak = sounds->weak_from_this();
    double at = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            at += kWordGapMs;
        }
        const std::string word = words[i];
        // Only the first word starts at 0, since the gap is added before every later one.
        if (at == 0) {
            sounds->sayWord(word);
        } else {
            // The timer holds the sounds weakly, so a word due after they are gone is dropped.
            parent_->timers().performWithDelay(at, [weak, word](int) {
                if (const auto live = weak.lock()) {
                    live->sayWord(word);
                }
            });
        }
        // An unknown length counts as 0. Lengths of 300, 200 and 400 start the words at 0, 350 and
        // 600 and return 1000.
        at += sounds->soundLength(word).value_or(0);
    }
    return static_cast<int>(at);
}

}  // namespace app
