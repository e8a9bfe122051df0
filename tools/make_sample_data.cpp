// Builds the default data folder's callsign pool and sample club rosters from a
// super-check-partial file (one callsign per line, "#" comment lines):
//
//   kestrix-make-sample-data MASTER.SCP OUTPUT_FOLDER
//
// writes Test.txt (the file's callsign lines) and made-up members for the five
// clubs in the formats the rosters read: "SKCC Members.csv", "naqcc.dat", "naqpcw.txt",
// "SScw.txt" and "CWops.csv". The members are drawn from the pool's callsigns; names,
// towns, states and sections are invented but fit the call area. The output depends only
// on the input, so the folder is the same on every machine.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/callsign.h"
#include "refdata/text.h"

namespace kestrix {
namespace {

// splitmix64: small, fast and the same everywhere (unlike the standard distributions).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
    template <class T>
    const T& Pick(const std::vector<T>& items) { return items[Below(items.size())]; }

private:
    uint64_t state_;
};

uint64_t Hash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

std::vector<std::string> Words(std::string_view list) {
    std::vector<std::string> words;
    for (size_t at = 0; at <= list.size();) {
        size_t end = std::min(list.find('|', at), list.size());
        words.emplace_back(list.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// A state or province: its abbreviation, its ARRL section, and towns; a town may name its
// own section after "=" where the state has several.
struct Region {
    char area;  // call-area digit, or a letter for the regions found by prefix
    const char* code;
    const char* section;
    const char* towns;
};

const Region kRegions[] = {
    {'1', "CT", "CT", "HARTFORD|NEW HAVEN|STAMFORD|BRISTOL|NORWICH"},
    {'1', "ME", "ME", "PORTLAND|BANGOR|AUGUSTA|LEWISTON|BIDDEFORD"},
    {'1', "MA", "", "BOSTON=EMA|QUINCY=EMA|LOWELL=EMA|WORCESTER=WMA|SPRINGFIELD=WMA|PITTSFIELD=WMA"},
    {'1', "NH", "NH", "CONCORD|MANCHESTER|NASHUA|KEENE"},
    {'1', "RI", "RI", "PROVIDENCE|WARWICK|NEWPORT|CRANSTON"},
    {'1', "VT", "VT", "BURLINGTON|RUTLAND|MONTPELIER|BENNINGTON"},
    {'2', "NJ", "", "NEWARK=NNJ|PATERSON=NNJ|MORRISTOWN=NNJ|TRENTON=SNJ|CAMDEN=SNJ|TOMS RIVER=SNJ"},
    {'2', "NY", "",
     "ALBANY=ENY|POUGHKEEPSIE=ENY|HEMPSTEAD=NLI|BROOKLYN=NLI|SYRACUSE=NNY|PLATTSBURGH=NNY|"
     "BUFFALO=WNY|ROCHESTER=WNY"},
    {'3', "DE", "DE", "DOVER|WILMINGTON|NEWARK|MILFORD"},
    {'3', "MD", "MDC", "BALTIMORE|ANNAPOLIS|FREDERICK|ROCKVILLE"},
    {'3', "PA", "",
     "PHILADELPHIA=EPA|ALLENTOWN=EPA|SCRANTON=EPA|PITTSBURGH=WPA|ERIE=WPA|ALTOONA=WPA"},
    {'4', "AL", "AL", "BIRMINGHAM|MOBILE|HUNTSVILLE|MONTGOMERY"},
    {'4', "FL", "",
     "JACKSONVILLE=NFL|TALLAHASSEE=NFL|MIAMI=SFL|FT LAUDERDALE=SFL|TAMPA=WCF|SARASOTA=WCF"},
    {'4', "GA", "GA", "ATLANTA|SAVANNAH|MACON|AUGUSTA"},
    {'4', "KY", "KY", "LOUISVILLE|LEXINGTON|BOWLING GREEN|PADUCAH"},
    {'4', "NC", "NC", "RALEIGH|CHARLOTTE|ASHEVILLE|GREENSBORO"},
    {'4', "SC", "SC", "COLUMBIA|CHARLESTON|GREENVILLE|AIKEN"},
    {'4', "TN", "TN", "NASHVILLE|MEMPHIS|KNOXVILLE|CHATTANOOGA"},
    {'4', "VA", "VA", "RICHMOND|NORFOLK|ROANOKE|ARLINGTON"},
    {'5', "AR", "AR", "LITTLE ROCK|FAYETTEVILLE|JONESBORO"},
    {'5', "LA", "LA", "BATON ROUGE|NEW ORLEANS|SHREVEPORT|LAFAYETTE"},
    {'5', "MS", "MS", "JACKSON|BILOXI|TUPELO|HATTIESBURG"},
    {'5', "NM", "NM", "ALBUQUERQUE|SANTA FE|LAS CRUCES|ROSWELL"},
    {'5', "OK", "OK", "TULSA|OKLAHOMA CITY|NORMAN|LAWTON"},
    {'5', "TX", "",
     "DALLAS=NTX|FORT WORTH=NTX|HOUSTON=STX|AUSTIN=STX|SAN ANTONIO=STX|EL PASO=WTX|"
     "LUBBOCK=WTX|MIDLAND=WTX"},
    {'6', "CA", "",
     "OAKLAND=EB|BERKELEY=EB|LOS ANGELES=LAX|PASADENA=LAX|ANAHEIM=ORG|IRVINE=ORG|"
     "SANTA BARBARA=SB|SAN JOSE=SCV|SAN DIEGO=SDG|SAN FRANCISCO=SF|FRESNO=SJV|"
     "BAKERSFIELD=SJV|SACRAMENTO=SV|REDDING=SV"},
    {'7', "AZ", "AZ", "PHOENIX|TUCSON|FLAGSTAFF|MESA"},
    {'7', "ID", "ID", "BOISE|POCATELLO|IDAHO FALLS"},
    {'7', "MT", "MT", "BILLINGS|MISSOULA|BOZEMAN|HELENA"},
    {'7', "NV", "NV", "LAS VEGAS|RENO|CARSON CITY"},
    {'7', "OR", "OR", "PORTLAND|EUGENE|SALEM|BEND"},
    {'7', "UT", "UT", "SALT LAKE CITY|OGDEN|PROVO|ST GEORGE"},
    {'7', "WA", "", "SPOKANE=EWA|YAKIMA=EWA|SEATTLE=WWA|TACOMA=WWA|OLYMPIA=WWA"},
    {'7', "WY", "WY", "CHEYENNE|CASPER|LARAMIE"},
    {'8', "MI", "MI", "DETROIT|LANSING|GRAND RAPIDS|ANN ARBOR"},
    {'8', "OH", "OH", "COLUMBUS|CLEVELAND|CINCINNATI|DAYTON|TOLEDO"},
    {'8', "WV", "WV", "CHARLESTON|MORGANTOWN|WHEELING"},
    {'9', "IL", "IL", "CHICAGO|PEORIA|SPRINGFIELD|ROCKFORD"},
    {'9', "IN", "IN", "INDIANAPOLIS|FORT WAYNE|EVANSVILLE"},
    {'9', "WI", "WI", "MILWAUKEE|MADISON|GREEN BAY"},
    {'0', "CO", "CO", "DENVER|BOULDER|PUEBLO|FORT COLLINS"},
    {'0', "IA", "IA", "DES MOINES|CEDAR RAPIDS|DAVENPORT"},
    {'0', "KS", "KS", "WICHITA|TOPEKA|LAWRENCE"},
    {'0', "MN", "MN", "MINNEAPOLIS|ST PAUL|DULUTH|ROCHESTER"},
    {'0', "MO", "MO", "ST LOUIS|KANSAS CITY|SPRINGFIELD"},
    {'0', "NE", "NE", "OMAHA|LINCOLN|GRAND ISLAND"},
    {'0', "ND", "ND", "FARGO|BISMARCK|MINOT"},
    {'0', "SD", "SD", "SIOUX FALLS|RAPID CITY|PIERRE"},
    // Found by prefix rather than by call area.
    {'a', "AK", "AK", "ANCHORAGE|FAIRBANKS|JUNEAU"},
    {'h', "HI", "PAC", "HONOLULU|HILO|KAILUA"},
    {'p', "PR", "PR", "SAN JUAN|PONCE|MAYAGUEZ"},
    {'s', "NS", "NS", "HALIFAX|SYDNEY|TRURO"},
    {'b', "NB", "NB", "MONCTON|SAINT JOHN|FREDERICTON"},
    {'e', "PE", "PE", "CHARLOTTETOWN|SUMMERSIDE"},
    {'l', "NL", "NL", "ST JOHNS|CORNER BROOK|GANDER"},
    {'q', "QC", "QC", "MONTREAL|QUEBEC|GATINEAU|SHERBROOKE"},
    {'o', "ON", "",
     "OTTAWA=ONE|KINGSTON=ONE|SUDBURY=ONN|THUNDER BAY=ONN|LONDON=ONS|WINDSOR=ONS|"
     "TORONTO=GH|HAMILTON=GH"},
    {'m', "MB", "MB", "WINNIPEG|BRANDON"},
    {'k', "SK", "SK", "REGINA|SASKATOON"},
    {'t', "AB", "AB", "CALGARY|EDMONTON|RED DEER"},
    {'c', "BC", "BC", "VANCOUVER|VICTORIA|KELOWNA"},
    {'n', "NT", "TER", "YELLOWKNIFE|HAY RIVER"},
    {'y', "YT", "TER", "WHITEHORSE|DAWSON CITY"},
    {'u', "NU", "TER", "IQALUIT|RANKIN INLET"},
};

const char* const kNames =
    "JOHN|BOB|BILL|JIM|TOM|DAVE|MIKE|STEVE|RICK|DON|RON|GARY|LARRY|JERRY|KEN|JOE|PAUL|MARK|"
    "DAN|FRANK|GEORGE|ED|CHUCK|AL|ART|HANK|WALT|RAY|ROY|CARL|FRED|HARRY|JACK|PETE|PHIL|SAM|"
    "TED|TONY|VIC|WAYNE|DOUG|GREG|JEFF|KEVIN|SCOTT|TIM|BRUCE|BRIAN|CHRIS|DENNIS|ERIC|GLENN|"
    "JAY|KURT|LEE|LOU|MARTY|NORM|PAT|RANDY|ROGER|RUSS|STAN|TERRY|TODD|WARD|ALAN|ANDY|BEN|BUD|"
    "CLIFF|DALE|DICK|DOC|ELMER|GENE|GIL|HAL|HERB|IKE|JAKE|KIRK|LEN|MAC|MAX|NED|NICK|OWEN|"
    "RALPH|REX|RICH|ROB|SKIP|TOBY|VERN|WES|ZACK|BARB|CAROL|DIANE|ELLEN|JANE|JOAN|KAREN|"
    "LINDA|MARY|NANCY|SUE|ANN|KATHY|AMY|BEV|DEB|JILL|LYNN|MARTHA|RUTH|JUDY|PEGGY";

// Operators outside North America, by the first characters of the callsign (the first row
// that matches): the country prefix they give as their location, and names.
struct DxCountry {
    const char* prefixes;
    const char* country;
    const char* names;
};

const DxCountry kDxCountries[] = {
    {"DA|DB|DC|DD|DF|DG|DH|DJ|DK|DL|DM|DO|DP|DR", "DL",
     "HANS|KLAUS|JUERGEN|UWE|WOLFGANG|DIETER|FRANK|THOMAS|STEFAN|PETER"},
    {"GW|MW|2W", "GW", "DAI|GARETH|HUW|RHYS|IWAN"},
    {"GM|MM|2M", "GM", "ALASDAIR|IAN|JOCK|ANGUS|DOUGIE"},
    {"GI|MI|2I", "GI", "SEAMUS|BILLY|SAMMY|NOEL"},
    {"G|M|2", "G", "DAVE|JOHN|IAN|NIGEL|COLIN|GRAHAM|STEVE|PAUL|MIKE|ROGER"},
    {"F", "F", "JEAN|PIERRE|MICHEL|ALAIN|PHILIPPE|LUC|GERARD|ERIC"},
    {"I", "I", "MARCO|LUCA|GIANNI|PAOLO|FRANCO|ANDREA|MARIO|STEFANO"},
    {"EA|EB|EC|ED|EE|EF|EG|EH", "EA", "JOSE|PACO|JUAN|ANTONIO|LUIS|CARLOS|PEPE|MANOLO"},
    {"JA|JE|JF|JG|JH|JI|JJ|JK|JL|JM|JN|JO|JP|JQ|JR|JS|7K|7L|7M|7N", "JA",
     "TOSHI|HIRO|KEN|YUKI|TAKA|MASA|AKI|SHIN"},
    {"UR|US|UT|UU|UV|UW|UX|UY|UZ|EM|EN|EO", "UR", "SERGIY|OLEG|TARAS|VOLODYMYR|ANDRIY"},
    {"R|UA|UB|UC|UD|UE|UF|UG|UH|UI", "UA", "ALEX|SERGEY|IGOR|VLAD|OLEG|YURI|ANDREY|DIMA"},
    {"OH|OG|OI", "OH", "PEKKA|JUHA|JARI|KARI|MATTI|TIMO"},
    {"SM|SA|SB|SC|SD|SE|SF|SG|SH|SI|SJ|SK|SL|7S|8S", "SM", "LARS|OLLE|BENGT|ANDERS|STEFAN|JAN"},
    {"LA|LB|LC|LD|LE|LF|LG|LH|LI|LJ|LK|LL|LM|LN", "LA", "OLE|KNUT|TOR|ARNE|BJORN"},
    {"OZ|OU|OV|5P|5Q", "OZ", "OLE|JENS|NIELS|HENRIK|SOREN"},
    {"PA|PB|PC|PD|PE|PF|PG|PH|PI", "PA", "JAN|PIET|HENK|KEES|WIM|RON"},
    {"ON|OO|OP|OQ|OR|OS|OT", "ON", "JAN|LUC|MARC|PATRICK|DIRK"},
    {"OK|OL", "OK", "JAN|PETR|PAVEL|JIRI|MILAN"},
    {"SP|SQ|SN|SO|3Z|HF", "SP", "JUREK|ANDRZEJ|TOMEK|MAREK|ROMAN"},
    {"HA|HG", "HA", "LACI|GABOR|ZOLI|TIBOR"},
    {"YO|YP|YQ|YR", "YO", "DAN|MIHAI|ION|RADU"},
    {"LZ", "LZ", "IVAN|GEORGI|PETAR|DIMO"},
    {"S5", "S5", "JANEZ|TONE|MARKO|BOJAN"},
    {"9A", "9A", "IVO|DRAGO|ZORAN|TOMISLAV"},
    {"VK", "VK", "BRUCE|GRAEME|ROSS|COLIN|TREVOR|WAYNE"},
    {"ZL", "ZL", "GRAEME|MURRAY|BRUCE|KEVIN|ALLAN"},
    {"PP|PQ|PR|PS|PT|PU|PV|PW|PX|PY|ZV|ZW|ZX|ZY|ZZ", "PY", "JOAO|PAULO|CARLOS|SERGIO|ZE"},
    {"LU|LW|AY|AZ", "LU", "JORGE|RICARDO|RAUL|OSCAR"},
};

const char* const kDxGeneric = "ALEX|TONY|MARC|DAN|PETER|JAN|MAX|ERIC|LEO|NICK|SAM|VICTOR";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

bool StartsWithAny(std::string_view call, std::string_view list) {
    for (const std::string& p : Words(list)) {
        if (call.starts_with(p)) return true;
    }
    return false;
}

// The regions a North American callsign may come from: the states of its call area, or the
// one region its prefix names. Empty for other callsigns and for special shapes (portable,
// two digits, long suffixes), which are left out of the North American rosters.
std::vector<const Region*> RegionsOf(std::string_view call) {
    const size_t digitAt = call.find_first_of("0123456789");
    if (digitAt == std::string_view::npos || digitAt == 0 || digitAt > 2) return {};
    const std::string_view letters = call.substr(0, digitAt), suffix = call.substr(digitAt + 1);
    if (suffix.empty() || suffix.size() > 3) return {};
    if (!std::all_of(letters.begin(), letters.end(), IsLetter) ||
        !std::all_of(suffix.begin(), suffix.end(), IsLetter)) {
        return {};
    }
    const char digit = call[digitAt];
    auto tagged = [](char tag) -> std::vector<const Region*> {
        for (const Region& r : kRegions) {
            if (r.area == tag) return {&r};
        }
        return {};
    };
    const std::pair<std::string_view, char> canada[] = {
        {"VE1", 's'}, {"VA1", 's'}, {"VE9", 'b'}, {"VY2", 'e'}, {"VO1", 'l'}, {"VO2", 'l'},
        {"VE2", 'q'}, {"VA2", 'q'}, {"VE3", 'o'}, {"VA3", 'o'}, {"VE4", 'm'}, {"VA4", 'm'},
        {"VE5", 'k'}, {"VA5", 'k'}, {"VE6", 't'}, {"VA6", 't'}, {"VE7", 'c'}, {"VA7", 'c'},
        {"VE8", 'n'}, {"VY1", 'y'}, {"VY0", 'u'}};
    for (const auto& [prefix, tag] : canada) {
        if (call.starts_with(prefix)) return tagged(tag);
    }
    const char first = letters[0], second = letters.size() == 2 ? letters[1] : ' ';
    const bool us = first == 'K' || first == 'N' || first == 'W' ||
                    (first == 'A' && second >= 'A' && second <= 'L');
    if (!us) return {};
    // Alaska, Hawaii and Puerto Rico have prefixes of their own; other islands are left out.
    if (second == 'L') return digit == '7' ? tagged('a') : std::vector<const Region*>{};
    if (second == 'H') return digit == '6' ? tagged('h') : std::vector<const Region*>{};
    if (second == 'P') return digit == '4' ? tagged('p') : std::vector<const Region*>{};
    std::vector<const Region*> states;
    for (const Region& r : kRegions) {
        if (r.area == digit) states.push_back(&r);
    }
    return states;
}

// Everything a made-up member is, derived from the callsign alone, so that one callsign
// has the same name and home in every roster.
struct Person {
    std::string call;
    std::string name;
    std::string town;
    std::string location;  // state, province, or the country prefix
    std::string section;   // ARRL section; empty outside North America
    int licensed = 0;      // two-digit year, the Sweepstakes check
    char precedence = 'A';
};

Person MakePerson(const std::string& call) {
    Rng rng(Hash(call));
    Person p;
    p.call = call;
    p.licensed = static_cast<int>(1950 + rng.Below(74)) % 100;
    p.precedence = "AAAAAAABBBBBUUUQQMMS"[rng.Below(20)];
    const std::vector<const Region*> regions = RegionsOf(call);
    if (!regions.empty()) {
        const Region* region = rng.Pick(regions);
        p.name = rng.Pick(Words(kNames));
        const std::string town = rng.Pick(Words(region->towns));
        const size_t equals = town.find('=');
        p.town = town.substr(0, equals);
        p.section = equals == std::string::npos ? region->section : town.substr(equals + 1);
        p.location = region->code;
        return p;
    }
    for (const DxCountry& dx : kDxCountries) {
        if (StartsWithAny(call, dx.prefixes)) {
            p.name = rng.Pick(Words(dx.names));
            p.location = dx.country;
            return p;
        }
    }
    // Elsewhere: a name heard everywhere, and the callsign's prefix without its digits.
    p.name = rng.Pick(Words(kDxGeneric));
    TCallsign(call).ExtractPrefix(p.location);
    while (p.location.size() > 1 && IsDigit(p.location.back())) p.location.pop_back();
    return p;
}

// `count` callsigns of `pool`, drawn without repeats in an order fixed by `seed`, sorted.
std::vector<std::string> Draw(std::vector<std::string> pool, size_t count, uint64_t seed) {
    Rng rng(seed);
    count = std::min(count, pool.size());
    for (size_t i = 0; i < count; ++i) std::swap(pool[i], pool[i + rng.Below(pool.size() - i)]);
    pool.resize(count);
    std::sort(pool.begin(), pool.end());
    return pool;
}

// `count` distinct member numbers from 1 to `highest`, ascending.
std::vector<int> Numbers(size_t count, int highest, uint64_t seed) {
    Rng rng(seed);
    std::set<int> numbers;
    while (numbers.size() < count) numbers.insert(1 + static_cast<int>(rng.Below(highest)));
    return {numbers.begin(), numbers.end()};
}

// Members listed by number, as the clubs publish them; numbers are handed out in random
// order of callsign.
std::vector<std::pair<int, Person>> ByNumber(std::vector<std::string> calls, int highest,
                                             uint64_t seed) {
    Rng rng(seed);
    for (size_t i = calls.size(); i > 1; --i) std::swap(calls[i - 1], calls[rng.Below(i)]);
    const std::vector<int> numbers = Numbers(calls.size(), highest, seed + 1);
    std::vector<std::pair<int, Person>> members;
    for (size_t i = 0; i < calls.size(); ++i) members.emplace_back(numbers[i], MakePerson(calls[i]));
    return members;
}

bool WriteFile(const std::string& folder, const char* name, const std::string& text) {
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name);
    return static_cast<bool>(out);
}

// A line that holds a callsign: letters and digits, and a core that ends in a letter, as
// every callsign's suffix does. This leaves out the comments and the file's version marker
// (VER20230502), which the country file would place in Canada.
bool IsCallsignLine(const std::string& line) {
    if (line.starts_with("#")) return false;
    const TCallsign call(Trim(line));
    std::string core;
    call.ExtractCoreCallsign(core);
    return call.IsValidCallsign() && !core.empty() && IsLetter(core.back());
}

const char* const kNotice = "made-up sample members from Kestrix's make_sample_data, not club data";

int Run(const std::string& scpPath, const std::string& folder) {
    std::vector<std::string> lines;
    if (!ReadTextLines(scpPath, lines)) {
        std::fprintf(stderr, "cannot read %s\n", scpPath.c_str());
        return 1;
    }
    std::string pool;
    std::vector<std::string> northAmerica, world;
    for (const std::string& line : lines) {
        if (!IsCallsignLine(line)) continue;
        pool += line + "\n";
        const std::string call(Trim(line));
        if (call.find('/') != std::string::npos) continue;
        world.push_back(call);
        if (!RegionsOf(call).empty()) northAmerica.push_back(call);
    }
    bool ok = WriteFile(folder, "Test.txt", pool);

    std::string skcc = "MBR,CALL,NAME,CITY,SPC\n";
    for (auto& [number, p] : ByNumber(Draw(northAmerica, 4000, 11), 31000, 12)) {
        // A few silent keys, as real rosters carry them.
        if (Hash(p.call) % 64 == 0) p.name += " [SK]";
        skcc += Printf("%d,%s,%s,%s,%s\n", number, p.call.c_str(), p.name.c_str(),
                       p.town.c_str(), p.location.c_str());
    }
    ok &= WriteFile(folder, "SKCC Members.csv", skcc);

    std::string naqcc;
    for (const auto& [number, p] : ByNumber(Draw(northAmerica, 3000, 21), 12000, 22)) {
        naqcc += Printf("%d %s %s %s\n", number, p.name.c_str(), p.call.c_str(), p.location.c_str());
    }
    ok &= WriteFile(folder, "naqcc.dat", naqcc);

    std::string naqp = Printf("# NAQP CW: %s\n", kNotice);
    for (const std::string& call : Draw(northAmerica, 5000, 31)) {
        const Person p = MakePerson(call);
        naqp += Printf("%s,%s,%s\n", call.c_str(), p.name.c_str(), p.location.c_str());
    }
    ok &= WriteFile(folder, "naqpcw.txt", naqp);

    std::string ss = Printf("# ARRL Sweepstakes CW: %s\n", kNotice);
    for (const std::string& call : Draw(northAmerica, 5000, 41)) {
        const Person p = MakePerson(call);
        ss += Printf("%s,%s,%c,%02d\n", call.c_str(), p.section.c_str(), p.precedence, p.licensed);
    }
    ok &= WriteFile(folder, "SScw.txt", ss);

    std::string cwops;
    for (const auto& [number, p] : ByNumber(Draw(world, 2500, 51), 3800, 52)) {
        cwops += Printf("%s,%d,%s,%s\n", p.call.c_str(), number, p.name.c_str(), p.location.c_str());
    }
    ok &= WriteFile(folder, "CWops.csv", cwops);
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace kestrix

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MASTER.SCP OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    return kestrix::Run(argv[1], argv[2]);
}
