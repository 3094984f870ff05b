/*
 * Asks Linux for 2 MiB pages under large blocks, new pictures' pixels included, and fixes glibc's
 * heap thresholds; on other platforms the advice and the tuning do nothing.
 */
#include "formats/largelist.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace largelist {

void adviseLargePages(void *begin, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t Page = uintptr_t(2) << 20;
    if (bytes < 2 * Page)
        return;
    // Rounded inward, so no page shared with a neighbouring block is advised: 5 MiB starting at 1
    // MiB gives 2 to 6 MiB.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + Page - 1) & ~(Page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(begin) + bytes) & ~(Page - 1);
    // Only advice: where the system declines, the pages are small ones.
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}

void tuneAllocator()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

QImage blankPicture(const QSize &size, QImage::Format format)
{
    if (format == QImage::Format_Invalid || size.isEmpty())
        return QImage();
    QImage picture(size, format);
    // Null here means the allocation failed, so callers must check even for a valid size.
    if (!picture.isNull())
        adviseLargePages(picture.bits(), size_t(picture.sizeInBytes()));
    return picture;
}

} // namespace largelist
