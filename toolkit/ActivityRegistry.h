#pragma once
// The activity kinds a player can run, each by the name movies give it.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace lex {

class Activity;
class ActivityHost;
struct MovieContent;

using ActivityFactory = std::function<std::unique_ptr<Activity>(const MovieContent& content, ActivityHost& host)>;

class ActivityRegistry {
public:
    void add(const std::string& kind, ActivityFactory factory);
    bool has(const std::string& kind) const;
    // Throws MovieError when the kind is unknown or the activity refuses the content.
    std::unique_ptr<Activity> create(const MovieContent& content, ActivityHost& host) const;

private:
    std::map<std::string, ActivityFactory> factories_;
};

}  // namespace lex
