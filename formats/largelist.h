#pragma once
// Room for the large lists of a model. On the machines we run on the first
// write to each fresh 4 KiB page of memory is slow (a model's lists fill a
// hundred megabytes in well over half a second), while a 2 MiB page costs
// about as much as one small one; so large blocks are asked to be backed by
// 2 MiB pages before anything is written to them. Where the system offers no
// such advice, this is a plain reserve.
#include <QImage>
#include <QVector>

#include <cstddef>

namespace largelist {

// Advises the system to back the whole 2 MiB pages inside [begin, begin +
// bytes) with 2 MiB pages when first written; blocks below a few MiB are
// left alone.
void adviseLargePages(void *begin, size_t bytes);

// list.reserve(n), then the advice for the block.
template <typename T>
void reserve(QVector<T> &list, int n)
{
    list.reserve(n);
    if (list.capacity() > 0)
        adviseLargePages(list.data(), size_t(list.capacity()) * sizeof(T));
}

// Sets the allocator's thresholds once, at the program's start: blocks
// below 32 MiB come from the heap and up to 64 MiB stay at its top when
// freed. These are the values glibc adapts its own to once a large block
// has been freed; fixed from the start, the software renderer's binning
// memory, taken and given back for every part of a large model's frame,
// is no longer returned to the system and faulted in again page by page.
void tuneAllocator();

// A picture of the size and format, its pixels not yet written, with the
// advice for them; a null picture for an invalid format.
QImage blankPicture(const QSize &size, QImage::Format format);

} // namespace largelist
