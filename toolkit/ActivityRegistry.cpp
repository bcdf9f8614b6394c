#include <cmath>

#include <QPainter>

#include "toolkit/Activity.h"
#include "movie/MovieError.h"

namespace lex {

void ActivityRegistry::add(const std::string& kind, ActivityFactory factory)
{
    factories_[kind] = std::move(factory);
}

bool ActivityRegistry::has(const std::string& kind) const
{
    return factories_.count(kind) != 0;
}

std::unique_ptr<Activity> ActivityRegistry::create(const MovieContent& content, ActivityHost& host) const
{
    auto it = factories_.find(content.activityKind);
    if (it == factories_.end())
        throw MovieError("The movie asks for an unknown activity \"" + content.activityKind + "\"");
    auto activity = it->second(content, host);
    if (!activity)
        throw MovieError("The activity \"" + content.activityKind + "\" could not be started");
    return activity;
}

bool keepsPicture(const QPainter& painter, QSizeF deviceSize)
{
    const QPaintDevice* device = painter.device();
    if (!device || !std::isfinite(deviceSize.width()) || !std::isfinite(deviceSize.height()))
        return false;
    // Slack for pictures that bleed a little past the stage's edges.
    const double most = 1.25 * device->devicePixelRatioF();
    return deviceSize.width() <= device->width() * most + 2 && deviceSize.height() <= device->height() * most + 2;
}

}  // namespace lex
