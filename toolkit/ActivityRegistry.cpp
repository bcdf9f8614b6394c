/*
 * Keeps one factory per activity kind and builds a movie's activity from it, so a caller gets
 * either a non-null activity or an exception.
 */
#include "toolkit/ActivityRegistry.h"

#include "toolkit/Activity.h"
#include "toolkit/MovieContent.h"
#include "movie/MovieError.h"
#include "toolkit/Records.h"

namespace lex {

void ActivityRegistry::add(const std::string& kind, ActivityFactory factory)
{
    // Adding a kind again replaces its earlier factory.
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
        throw MovieError("The movie asks for an unknown activity \"" + inputPrefix(content.activityKind) + "\"");
    // Exceptions from the factory pass through unchanged; the activity keeps a reference to host,
    // which must outlive it.
    auto activity = it->second(content, host);
    if (!activity)
        throw MovieError("The activity \"" + inputPrefix(content.activityKind) + "\" could not be started");
    return activity;
}

}  // namespace lex
