#pragma once

#include "model/Failure.h"

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class QFile;

// A range of an open file's bytes mapped into memory read-only and read
// ahead at once: a matrix stored as this machine's floats is used where it
// lies instead of being copied. A file that shrinks under its mapping
// would end the program with SIGBUS at the first byte past its new end;
// here the rest of the range then reads as zeros instead, and the mapping
// remembers it, so that whoever used the bytes can refuse what it made of
// them. Unmapped when the last holder lets go.
class GuardedMapping
{
public:
    // Null when more ranges are mapped at once than are watched (the
    // caller reads the bytes instead); throws std::bad_alloc when the range
    // finds no room, Failure when it cannot be mapped otherwise.
    static std::shared_ptr<const GuardedMapping> Map(QFile &file, qint64 offset, qint64 size);
    ~GuardedMapping();
    GuardedMapping(const GuardedMapping &) = delete;
    GuardedMapping &operator=(const GuardedMapping &) = delete;

    const char *data() const { return m_first; }
    // Whether the file lost bytes of the range while they were mapped.
    bool lost() const;

private:
    GuardedMapping(void *mapped, size_t length, const char *first, int slot);

    void *m_mapped;
    size_t m_length;
    const char *m_first;
    int m_slot;
};

// The mappings of the frames a reader handed out, kept until the frames'
// user is done with them and asks whether any lost bytes meanwhile.
class HandedOutMappings
{
public:
    void add(std::shared_ptr<const GuardedMapping> mapping) { m_mappings.push_back(std::move(mapping)); }
    // Whether one of them lost bytes; lets go of them all.
    bool takeLost()
    {
        bool lost = false;
        for (const std::shared_ptr<const GuardedMapping> &mapping : m_mappings)
            lost = lost || mapping->lost();
        m_mappings.clear();
        return lost;
    }
    // A check of those held now, to run when their frames are used later:
    // throws `failure` when one of them lost bytes by then.
    std::function<void()> laterCheck(Failure failure) const
    {
        return [mappings = m_mappings, failure = std::move(failure)] {
            for (const std::shared_ptr<const GuardedMapping> &mapping : mappings)
                if (mapping->lost())
                    throw failure;
        };
    }

private:
    std::vector<std::shared_ptr<const GuardedMapping>> m_mappings;
};
