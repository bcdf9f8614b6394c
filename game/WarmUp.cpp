#include "game/WarmUp.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QImage>
#include <QPainter>
#include <QTimer>

#include "game/MovieTable.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "player/MoviePlayer.h"

namespace lex {

bool warmUpActivity(const ActivityRegistry& registry, const char* resource, QSize area, bool highQuality, qreal ratio)
{
    auto bytes = findResource("SWF", resource);
    auto sound = makeSilentSoundOutput();
    MoviePlayer player(registry, *sound, 1);
    player.setMovieDataAside(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    player.play();
    if (player.content()->activityKind.empty())
        return false;
    player.setArea(area);
    QImage image(QSizeF(area.width() * ratio, area.height() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // The first frame and the one after it (a screen may open on the second).
    for (int frame = 0; frame < 2; ++frame) {
        QPainter painter(&image);
        player.render(painter, area, highQuality);
        painter.end();
        player.advance();
    }
    return true;
}

namespace {
void warmUpFrom(const ActivityRegistry* registry, QSize area, bool highQuality, qreal ratio, std::size_t row)
{
    auto rows = movieTable();
    if (row >= rows.size()) {
        giveBackFreedMemorySoon();
        return;
    }
    try {
        warmUpActivity(*registry, rows[row].resource, area, highQuality, ratio);
    } catch (const std::exception&) {
        // The real load reports what is wrong with it.
    }
    QTimer::singleShot(0, [=] { warmUpFrom(registry, area, highQuality, ratio, row + 1); });
}
}  // namespace

void giveBackFreedMemorySoon()
{
    QTimer::singleShot(400, [] {
#ifdef __GLIBC__
        // glibc keeps freed pages below its top chunk and in thread arenas.
        malloc_trim(0);
#endif
        releaseReadFontPages();
    });
}

void warmUpActivityWhenIdle(const ActivityRegistry& registry, const char* resource, QSize area, bool highQuality,
                            qreal ratio)
{
    struct Wish {
        const ActivityRegistry* registry = nullptr;
        const char* resource = nullptr;
        QSize area;
        bool highQuality = true;
        qreal ratio = 1;
        bool turnAsked = false;
    };
    static Wish wish;
    const bool asked = wish.turnAsked;
    wish = {&registry, resource, area, highQuality, ratio, true};
    if (asked)
        return;  // the turn already asked for takes the latest wish
    QTimer::singleShot(0, [] {
        wish.turnAsked = false;
        try {
            warmUpActivity(*wish.registry, wish.resource, wish.area, wish.highQuality, wish.ratio);
        } catch (const std::exception&) {
            // The real load reports what is wrong with it.
        }
    });
}

void warmUpActivitiesWhenIdle(const ActivityRegistry& registry, QSize area, bool highQuality, qreal ratio)
{
    // Row 0, the introduction, is in the player already.
    QTimer::singleShot(0,
                       [&registry, area, highQuality, ratio] { warmUpFrom(&registry, area, highQuality, ratio, 1); });
}

}  // namespace lex
