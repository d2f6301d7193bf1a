#include "formats/GuardedMapping.h"

#include "model/IoFailure.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The mapped ranges the handler of SIGBUS looks in: a fixed table, since
// a signal handler may neither lock nor allocate.
struct Slot
{
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> lost{false};
};
constexpr int kSlots = 64;
std::array<Slot, kSlots> g_slots;
std::mutex g_claiming;   // claiming and freeing a slot, not the handler
uintptr_t g_pageSize = 4096;

// A read past the new end of a mapped file: the rest of its range becomes
// zeros and the range lost. A fault anywhere else ends the program as it
// would without this handler.
void OnBusError(int, siginfo_t *info, void *)
{
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (Slot &slot : g_slots) {
        const uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= end)
            continue;
        const uintptr_t page = address & ~(g_pageSize - 1);
        if (mmap(reinterpret_cast<void *>(page), end - page, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
            == MAP_FAILED)
            break;
        slot.lost.store(true, std::memory_order_release);
        return;
    }
    signal(SIGBUS, SIG_DFL);
}

void InstallHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        g_pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
        struct sigaction action = {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, nullptr);
    });
}

} // namespace

std::shared_ptr<const GuardedMapping> GuardedMapping::Map(QFile &file, qint64 offset, qint64 size)
{
    InstallHandler();
    const qint64 page = qint64(g_pageSize);
    const qint64 start = offset / page * page;
    const size_t length = size_t(offset - start + std::max<qint64>(size, 1));
    void *mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.handle(), start);
    // No room for the range in the address space is memory running out.
    if (mapped == MAP_FAILED && errno == ENOMEM)
        throw std::bad_alloc();
    if (mapped == MAP_FAILED)
        ThrowIoFailure(errno);
    int slot = -1;
    {
        const std::lock_guard<std::mutex> lock(g_claiming);
        for (int s = 0; s < kSlots && slot < 0; ++s) {
            if (g_slots[size_t(s)].begin.load() == 0)
                slot = s;
        }
        if (slot >= 0) {
            g_slots[size_t(slot)].lost.store(false);
            g_slots[size_t(slot)].end.store(reinterpret_cast<uintptr_t>(mapped) + length);
            g_slots[size_t(slot)].begin.store(reinterpret_cast<uintptr_t>(mapped), std::memory_order_release);
        }
    }
    if (slot < 0) {
        munmap(mapped, length);
        return nullptr;
    }
    return std::shared_ptr<const GuardedMapping>(
        new GuardedMapping(mapped, length, static_cast<const char *>(mapped) + (offset - start), slot));
}

GuardedMapping::GuardedMapping(void *mapped, size_t length, const char *first, int slot)
    : m_mapped(mapped), m_length(length), m_first(first), m_slot(slot)
{
}

GuardedMapping::~GuardedMapping()
{
    {
        const std::lock_guard<std::mutex> lock(g_claiming);
        g_slots[size_t(m_slot)].begin.store(0, std::memory_order_release);
        g_slots[size_t(m_slot)].end.store(0);
    }
    munmap(m_mapped, m_length);
}

bool GuardedMapping::lost() const
{
    return g_slots[size_t(m_slot)].lost.load(std::memory_order_acquire);
}
