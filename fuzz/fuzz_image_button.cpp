// The image-button position rewrite of outgoing request bodies, with random draws taken
// from the input: a rewritten body carries no zero position any more, so a second pass
// leaves it alone, and the draws stay within the bounds asked for.
#include "FuzzInput.h"

#include "browser/ImageButtonPosition.h"
#include "platform/Rng.h"

using namespace quor;

namespace {

class InputRng : public Rng {
public:
    explicit InputRng(fuzz::FuzzInput &in)
        : m_in(in)
    { }
    int uniform(int lo, int hi) override
    {
        QUOR_FUZZ_CHECK(lo <= hi);
        return lo + int(m_in.byte()) % (hi - lo + 1);
    }

private:
    fuzz::FuzzInput &m_in;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput draws(data, size);
    fuzz::FuzzInput in(data, size);
    const QString body = in.rest();
    InputRng rng(draws);

    const std::optional<QString> rewritten = rewriteImageButtonPosition(body, rng);
    if (!rewritten)
        return 0;
    QUOR_FUZZ_CHECK(*rewritten != body);
    QUOR_FUZZ_CHECK(!rewriteImageButtonPosition(*rewritten, rng));
    return 0;
}
