#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace quor::fuzz {

// Splits one fuzz input into the arguments of a call: small numbers from its first bytes,
// texts separated by a 0 byte (read as UTF-8, so any code unit can reach the code under
// test through replacement characters and real multi-byte ones).
class FuzzInput {
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // The next text up to a 0 byte (or the end).
    QString text()
    {
        const std::size_t begin = m_pos;
        while (m_pos < m_size && m_data[m_pos] != 0)
            ++m_pos;
        const QString result = QString::fromUtf8(
            reinterpret_cast<const char *>(m_data + begin), qsizetype(m_pos - begin));
        if (m_pos < m_size)
            ++m_pos;
        return result;
    }

    // Everything not yet taken, as UTF-8.
    QString rest()
    {
        const QString result = QString::fromUtf8(
            reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos));
        m_pos = m_size;
        return result;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// A broken property: abort, so that libFuzzer keeps the input.
#define QUOR_FUZZ_CHECK(condition)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

} // namespace quor::fuzz
