/*
 * Converts the reminder schedule to JSON text and back. Reading checks the nesting depth, parses,
 * then walks the channels, scheduled and displayed lists through small typed getters; the first
 * fault throws with its place, such as "scheduled[2].color", so a caller gets a complete schedule
 * or none. Writing builds the same keys from the structs, so a key changed on one side must change
 * on the other. The range check and the local time text also serve code that takes in new
 * reminders, and the text depends on the active LocalClock for its offset.
 */
#include "platform/device/NotificationFile.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;
using Limits = NotificationFileLimits;

// Never returns, so the getters can use a value straight after their check. An empty place stands
// for the text as a whole.
[[noreturn]] void Fail(const std::string& place, const std::string& what) {
    throw NotificationFileError(place, what);
}

// Looked at before parsing, so no reader or writer ever walks a deep tree.
void CheckDepth(const std::string& text) {
    int depth = 0;
    // Brackets inside strings are not nesting: a title such as "[[[" must not count.
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counted before comparing, so exactly kDepth levels pass and one more fails.
            if (++depth > Limits::kDepth) {
                Fail("", "nested more than " + std::to_string(Limits::kDepth) + " deep");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

const json& Member(const json& object, const std::string& place, const char* name) {
    // Needed before the lookup: operator[] on a const object must not be given a missing key. The
    // returned reference points into the document and lives only as long as it does.
    if (!object.contains(name)) Fail(place + "." + name, "missing");
    return object[name];
}

std::string Text(const json& object, const std::string& place, const char* name, bool required) {
    // Optional covers absence only; a key that is present with another type, null included, is
    // still refused.
    if (!required && !object.contains(name)) return "";
    const json& value = Member(object, place, name);
    if (!value.is_string()) Fail(place + "." + name, "wants a text");
    return value.get<std::string>();
}

int64_t Whole(const json& object, const std::string& place, const char* name, int64_t least, int64_t most) {
    const json& value = Member(object, place, name);
    // A number written with a fraction or exponent, even 3.0, is held as floating point and
    // refused here.
    if (!value.is_number_integer()) Fail(place + "." + name, "wants a whole number");
    // Values above INT64_MAX are held unsigned and would turn negative when converted:
    // 18446744073709551615 would read as -1. They are capped instead, so they compare as very
    // large.
    const int64_t number = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)
                               ? INT64_MAX
                               : value.get<int64_t>();
    if (number < least || number > most) {
        Fail(place + "." + name,
             "wants a number from " + std::to_string(least) + " to " + std::to_string(most));
    }
    return number;
}

bool Flag(const json& object, const std::string& place, const char* name) {
    if (!object.contains(name)) return false;
    if (!object[name].is_boolean()) Fail(place + "." + name, "wants true or false");
    return object[name].get<bool>();
}

const json& List(const json& document, const char* name) {
    // Static because a reference is returned; a missing list reads as an empty one.
    static const json kEmpty = json::array();
    if (!document.contains(name)) return kEmpty;
    const json& list = document[name];
    if (!list.is_array()) Fail(name, "wants a list");
    // Checked before an entry is converted, so an oversized list costs no further work.
    if (list.size() > Limits::kEntries) {
        Fail(name, "holds " + std::to_string(list.size()) + " entries, more than the " +
                       std::to_string(Limits::kEntries) + " it may");
    }
    return list;
}

const json& Entry(const json& list, size_t i, const std::string& place) {
    // The getters look up names in the result, which works only on an object.
    if (!list[i].is_object()) Fail(place, "wants an object");
    return list[i];
}

LocalNotification ReadReminder(const json& in, const std::string& place) {
    LocalNotification n;
    n.title = Text(in, place, "title", true);
    n.text = Text(in, place, "text", true);
    n.smallIcon = Text(in, place, "smallIcon", false);
    n.largeIcon = Text(in, place, "largeIcon", false);
    n.group = Text(in, place, "group", false);
    n.channel = Text(in, place, "channel", false);
    // The range is checked in seconds before the value is multiplied into ticks, 10,000,000 to the
    // second.
    n.fireTime = UtcMoment(std::chrono::duration_cast<Ticks>(
        std::chrono::seconds(Whole(in, place, "fireUtcSeconds", 0, Limits::kFarSeconds))));
    // The presence of the key is what makes a reminder repeat; without it the reminder fires once.
    if (in.contains("repeatHours")) {
        n.repeatInterval =
            std::chrono::hours(Whole(in, place, "repeatHours", 1, Limits::kLongestRepeatHours));
    }
    // Without this key the colour keeps the struct's default of four ones.
    if (in.contains("color")) {
        const json& color = in["color"];
        if (!color.is_array() || color.size() != 4) Fail(place + ".color", "wants four numbers");
        float channels[4];
        for (size_t c = 0; c < 4; ++c) {
            // The type is tested first because get on a non-number would throw the JSON library's
            // own exception, not the NotificationFileError that callers of this reader catch.
            if (!color[c].is_number() || color[c].get<double>() < 0 || color[c].get<double>() > 1) {
                Fail(place + ".color[" + std::to_string(c) + "]", "wants a number from 0 to 1");
            }
            channels[c] = color[c].get<float>();
        }
        n.color = {channels[0], channels[1], channels[2], channels[3]};
    }
    return n;
}

NotificationChannel ReadChannel(const json& in, const std::string& place) {
    NotificationChannel c;
    c.id = Text(in, place, "id", true);
    c.name = Text(in, place, "name", false);
    c.description = Text(in, place, "description", false);
    // Unlike the flags and the name, this key has no fallback: a channel without it is refused.
    c.importance = static_cast<int>(Whole(in, place, "importance", 0, 5));
    c.canBypassDnd = Flag(in, place, "canBypassDnd");
    c.canShowBadge = Flag(in, place, "canShowBadge");
    c.enableLights = Flag(in, place, "enableLights");
    c.enableVibration = Flag(in, place, "enableVibration");
    if (in.contains("vibrationPattern")) {
        const json& pattern = in["vibrationPattern"];
        if (!pattern.is_array() || pattern.size() > Limits::kEntries) {
            Fail(place + ".vibrationPattern", "wants a short list of milliseconds");
        }
        for (size_t i = 0; i < pattern.size(); ++i) {
            // A number above INT64_MAX turns negative in this conversion, so the same test refuses
            // it.
            if (!pattern[i].is_number_integer() || pattern[i].get<int64_t>() < 0) {
                Fail(place + ".vibrationPattern[" + std::to_string(i) + "]",
                     "wants milliseconds of 0 or more");
            }
            c.vibrationPattern.push_back(pattern[i].get<int64_t>());
        }
    }
    return c;
}

// `name` is both the key looked up and the start of each error place. The order of the file is
// kept.
std::vector<LocalNotification> ReadReminders(const json& document, const char* name) {
    const json& list = List(document, name);
    std::vector<LocalNotification> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string place = std::string(name) + "[" + std::to_string(i) + "]";
        out.push_back(ReadReminder(Entry(list, i, place), place));
    }
    return out;
}

json ReminderJson(const LocalNotification& n) {
    // The inner pairs each start with a string and so become an object, while the four colour
    // numbers become an array. Fire times lose their fraction of a second. "fireLocal" is there
    // for people reading the file; ReadReminder takes the moment from "fireUtcSeconds" alone.
    json out = {{"title", n.title},
                {"text", n.text},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon},
                {"color", {n.color.r, n.color.g, n.color.b, n.color.a}},
                {"group", n.group},
                {"channel", n.channel},
                {"fireUtcSeconds",
                 std::chrono::duration_cast<std::chrono::seconds>(n.fireTime.time_since_epoch()).count()},
                {"fireLocal", LocalTimeText(n.fireTime)}};
    // Left out when there is no repeat, since the reader refuses a null here.
    if (n.repeatInterval) out["repeatHours"] = n.repeatInterval->count();
    return out;
}

json ChannelJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", c.importance},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern}};
}

}  // namespace

bool FireTimeInRange(UtcMoment moment) {
    // Cut to whole seconds in the same way as ReminderJson, so a moment that passes here is
    // written as a number the reader accepts.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
    return seconds >= 0 && seconds <= Limits::kFarSeconds;
}

std::string LocalTimeText(UtcMoment moment) {
    // The offset is asked for the reminder's own moment, not for now, so a summer reminder made in
    // winter shows summer time.
    const auto offset = LocalClock::Active().UtcOffsetAt(moment);
    // Rounds down instead of towards zero, so for moments before 1970 the time of day below still
    // comes out from 0 up to 24 hours.
    const auto local = std::chrono::floor<std::chrono::seconds>(SaturatingLater(moment, offset));
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{local - day};
    // The sign is taken from the total minutes and the digits from its absolute value: -12600
    // seconds is -210 minutes, printed as -03:30. Taking the sign from the hours would lose it for
    // -00:30.
    const long minutes = static_cast<long>(offset.count() / 60);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld%c%02ld:%02ld", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()), minutes < 0 ? '-' : '+',
                  std::labs(minutes) / 60, std::labs(minutes) % 60);
    return text;
}

NotificationSchedule ReadNotificationFile(const std::string& text) {
    CheckDepth(text);
    // With exceptions off, bad text gives a discarded value, which the next line turns into this
    // reader's own error.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) Fail("", "not JSON");
    if (!document.is_object()) Fail("", "not a JSON object");
    NotificationSchedule schedule;
    const json& channels = List(document, "channels");
    for (size_t i = 0; i < channels.size(); ++i) {
        const std::string place = "channels[" + std::to_string(i) + "]";
        schedule.channels.push_back(ReadChannel(Entry(channels, i, place), place));
    }
    schedule.scheduled = ReadReminders(document, "scheduled");
    schedule.displayed = ReadReminders(document, "displayed");
    return schedule;
}

std::string WriteNotificationFile(const NotificationSchedule& schedule) {
    // All three lists start as arrays, so an empty one is written as [] and not as null, which
    // List would refuse.
    json document = {{"channels", json::array()}, {"scheduled", json::array()}, {"displayed", json::array()}};
    for (const auto& c : schedule.channels) document["channels"].push_back(ChannelJson(c));
    for (const auto& n : schedule.scheduled) document["scheduled"].push_back(ReminderJson(n));
    for (const auto& n : schedule.displayed) document["displayed"].push_back(ReminderJson(n));
    // Texts the game did not author (a damaged title) are written with a stand-in, never refused.
    return document.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
