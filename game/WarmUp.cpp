#include "game/WarmUp.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <utility>

#include <QImage>
#include <QPainter>
#include <QTimer>

#include "game/MovieTable.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "player/MoviePlayer.h"

namespace lex {

bool warmUpActivity(const ActivityRegistry& registry, WorkAhead& ahead, const char* resource, QSize area,
                    bool highQuality, qreal ratio)
{
    auto bytes = findResource("SWF", resource);
    auto sound = makeSilentSoundOutput();
    MoviePlayer player(registry, *sound, 1, &ahead);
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

WarmUp::WarmUp(const ActivityRegistry& registry, WorkAhead& ahead, QObject* parent)
    : QObject(parent), registry_(registry), ahead_(ahead)
{
}

void WarmUp::fromRow(std::size_t row, QSize area, bool highQuality, qreal ratio)
{
    auto rows = movieTable();
    if (row >= rows.size()) {
        giveBackFreedMemorySoon();
        return;
    }
    try {
        warmUpActivity(registry_, ahead_, rows[row].resource, area, highQuality, ratio);
    } catch (const std::exception&) {
        // The real load reports what is wrong with it.
    }
    QTimer::singleShot(0, this, [=, this] { fromRow(row + 1, area, highQuality, ratio); });
}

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

void WarmUp::activityWhenIdle(const char* resource, QSize area, bool highQuality, qreal ratio)
{
    wish_ = {resource, area, highQuality, ratio};
    if (std::exchange(turnAsked_, true))
        return;  // the turn already asked for takes the latest wish
    QTimer::singleShot(0, this, [this] {
        turnAsked_ = false;
        try {
            warmUpActivity(registry_, ahead_, wish_.resource, wish_.area, wish_.highQuality, wish_.ratio);
        } catch (const std::exception&) {
            // The real load reports what is wrong with it.
        }
    });
}

void WarmUp::activitiesWhenIdle(QSize area, bool highQuality, qreal ratio)
{
    // Row 0, the introduction, is in the player already.
    QTimer::singleShot(0, this, [=, this] { fromRow(1, area, highQuality, ratio); });
}

}  // namespace lex
