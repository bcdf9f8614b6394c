#include "shell/SurfaceAhead.h"

#include <cstdint>

#include <QBackingStore>
#include <QImage>
#include <QThreadPool>
#include <QWidget>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace lex {

void prepareSurface(QWidget* window)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    QBackingStore* store = window->backingStore();
    if (!store)
        return;
    // The size the first paint asks for, so that it keeps this one.
    store->resize(window->size());
    store->beginPaint(QRect(QPoint(), window->size()));
    std::uintptr_t first = 0, end = 0;
    if (QPaintDevice* device = store->paintDevice(); device && device->devType() == QInternal::Image) {
        const auto* image = static_cast<const QImage*>(device);
        first = reinterpret_cast<std::uintptr_t>(image->constBits());
        end = first + std::uintptr_t(image->sizeInBytes());
    }
    store->endPaint();
    if (first == end)
        return;
    first &= ~(std::uintptr_t(sysconf(_SC_PAGESIZE)) - 1);
    // Faulted in, never written, so a paint meanwhile is untouched; should
    // the store go meanwhile, the kernel only reports the range unmapped.
    QThreadPool::globalInstance()->start(
        [first, end] { madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE); });
#else
    (void)window;
#endif
}

}  // namespace lex
