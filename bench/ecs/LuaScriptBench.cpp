// The scripted components' per-hook cost and the script bridge's name look-ups.
//
// Goals: the update hook of 200 scripted components at most 1.5x calling the same function
// with a bare lua_pcall in 200 plain states; a cached look-up of an operation by script name
// at least 10x faster than searching a class of 200 operations for it.

#include <string>
#include <vector>

#include "bench/common/BestTimes.h"

#include "base/PAL/ModelObject.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/EntityComponent/EntityComponent.h"
#include "vannic/framework/Lua/ESLuaComponent.h"
#include "vannic/framework/Lua/LocSelectorMapper.h"

#define WIDE_FIELDS(F) \
    F(int32_t, value0, setValue0) \
    F(int32_t, value1, setValue1) \
    F(int32_t, value2, setValue2) \
    F(int32_t, value3, setValue3) \
    F(int32_t, value4, setValue4) \
    F(int32_t, value5, setValue5) \
    F(int32_t, value6, setValue6) \
    F(int32_t, value7, setValue7) \
    F(int32_t, value8, setValue8) \
    F(int32_t, value9, setValue9) \
    F(int32_t, value10, setValue10) \
    F(int32_t, value11, setValue11) \
    F(int32_t, value12, setValue12) \
    F(int32_t, value13, setValue13) \
    F(int32_t, value14, setValue14) \
    F(int32_t, value15, setValue15) \
    F(int32_t, value16, setValue16) \
    F(int32_t, value17, setValue17) \
    F(int32_t, value18, setValue18) \
    F(int32_t, value19, setValue19) \
    F(int32_t, value20, setValue20) \
    F(int32_t, value21, setValue21) \
    F(int32_t, value22, setValue22) \
    F(int32_t, value23, setValue23) \
    F(int32_t, value24, setValue24) \
    F(int32_t, value25, setValue25) \
    F(int32_t, value26, setValue26) \
    F(int32_t, value27, setValue27) \
    F(int32_t, value28, setValue28) \
    F(int32_t, value29, setValue29) \
    F(int32_t, value30, setValue30) \
    F(int32_t, value31, setValue31) \
    F(int32_t, value32, setValue32) \
    F(int32_t, value33, setValue33) \
    F(int32_t, value34, setValue34) \
    F(int32_t, value35, setValue35) \
    F(int32_t, value36, setValue36) \
    F(int32_t, value37, setValue37) \
    F(int32_t, value38, setValue38) \
    F(int32_t, value39, setValue39) \
    F(int32_t, value40, setValue40) \
    F(int32_t, value41, setValue41) \
    F(int32_t, value42, setValue42) \
    F(int32_t, value43, setValue43) \
    F(int32_t, value44, setValue44) \
    F(int32_t, value45, setValue45) \
    F(int32_t, value46, setValue46) \
    F(int32_t, value47, setValue47) \
    F(int32_t, value48, setValue48) \
    F(int32_t, value49, setValue49) \
    F(int32_t, value50, setValue50) \
    F(int32_t, value51, setValue51) \
    F(int32_t, value52, setValue52) \
    F(int32_t, value53, setValue53) \
    F(int32_t, value54, setValue54) \
    F(int32_t, value55, setValue55) \
    F(int32_t, value56, setValue56) \
    F(int32_t, value57, setValue57) \
    F(int32_t, value58, setValue58) \
    F(int32_t, value59, setValue59) \
    F(int32_t, value60, setValue60) \
    F(int32_t, value61, setValue61) \
    F(int32_t, value62, setValue62) \
    F(int32_t, value63, setValue63) \
    F(int32_t, value64, setValue64) \
    F(int32_t, value65, setValue65) \
    F(int32_t, value66, setValue66) \
    F(int32_t, value67, setValue67) \
    F(int32_t, value68, setValue68) \
    F(int32_t, value69, setValue69) \
    F(int32_t, value70, setValue70) \
    F(int32_t, value71, setValue71) \
    F(int32_t, value72, setValue72) \
    F(int32_t, value73, setValue73) \
    F(int32_t, value74, setValue74) \
    F(int32_t, value75, setValue75) \
    F(int32_t, value76, setValue76) \
    F(int32_t, value77, setValue77) \
    F(int32_t, value78, setValue78) \
    F(int32_t, value79, setValue79) \
    F(int32_t, value80, setValue80) \
    F(int32_t, value81, setValue81) \
    F(int32_t, value82, setValue82) \
    F(int32_t, value83, setValue83) \
    F(int32_t, value84, setValue84) \
    F(int32_t, value85, setValue85) \
    F(int32_t, value86, setValue86) \
    F(int32_t, value87, setValue87) \
    F(int32_t, value88, setValue88) \
    F(int32_t, value89, setValue89) \
    F(int32_t, value90, setValue90) \
    F(int32_t, value91, setValue91) \
    F(int32_t, value92, setValue92) \
    F(int32_t, value93, setValue93) \
    F(int32_t, value94, setValue94) \
    F(int32_t, value95, setValue95) \
    F(int32_t, value96, setValue96) \
    F(int32_t, value97, setValue97) \
    F(int32_t, value98, setValue98) \
    F(int32_t, value99, setValue99) \
    F(int32_t, value100, setValue100) \
    F(int32_t, value101, setValue101) \
    F(int32_t, value102, setValue102) \
    F(int32_t, value103, setValue103) \
    F(int32_t, value104, setValue104) \
    F(int32_t, value105, setValue105) \
    F(int32_t, value106, setValue106) \
    F(int32_t, value107, setValue107) \
    F(int32_t, value108, setValue108) \
    F(int32_t, value109, setValue109) \
    F(int32_t, value110, setValue110) \
    F(int32_t, value111, setValue111) \
    F(int32_t, value112, setValue112) \
    F(int32_t, value113, setValue113) \
    F(int32_t, value114, setValue114) \
    F(int32_t, value115, setValue115) \
    F(int32_t, value116, setValue116) \
    F(int32_t, value117, setValue117) \
    F(int32_t, value118, setValue118) \
    F(int32_t, value119, setValue119) \
    F(int32_t, value120, setValue120) \
    F(int32_t, value121, setValue121) \
    F(int32_t, value122, setValue122) \
    F(int32_t, value123, setValue123) \
    F(int32_t, value124, setValue124) \
    F(int32_t, value125, setValue125) \
    F(int32_t, value126, setValue126) \
    F(int32_t, value127, setValue127) \
    F(int32_t, value128, setValue128) \
    F(int32_t, value129, setValue129) \
    F(int32_t, value130, setValue130) \
    F(int32_t, value131, setValue131) \
    F(int32_t, value132, setValue132) \
    F(int32_t, value133, setValue133) \
    F(int32_t, value134, setValue134) \
    F(int32_t, value135, setValue135) \
    F(int32_t, value136, setValue136) \
    F(int32_t, value137, setValue137) \
    F(int32_t, value138, setValue138) \
    F(int32_t, value139, setValue139) \
    F(int32_t, value140, setValue140) \
    F(int32_t, value141, setValue141) \
    F(int32_t, value142, setValue142) \
    F(int32_t, value143, setValue143) \
    F(int32_t, value144, setValue144) \
    F(int32_t, value145, setValue145) \
    F(int32_t, value146, setValue146) \
    F(int32_t, value147, setValue147) \
    F(int32_t, value148, setValue148) \
    F(int32_t, value149, setValue149) \
    F(int32_t, value150, setValue150) \
    F(int32_t, value151, setValue151) \
    F(int32_t, value152, setValue152) \
    F(int32_t, value153, setValue153) \
    F(int32_t, value154, setValue154) \
    F(int32_t, value155, setValue155) \
    F(int32_t, value156, setValue156) \
    F(int32_t, value157, setValue157) \
    F(int32_t, value158, setValue158) \
    F(int32_t, value159, setValue159) \
    F(int32_t, value160, setValue160) \
    F(int32_t, value161, setValue161) \
    F(int32_t, value162, setValue162) \
    F(int32_t, value163, setValue163) \
    F(int32_t, value164, setValue164) \
    F(int32_t, value165, setValue165) \
    F(int32_t, value166, setValue166) \
    F(int32_t, value167, setValue167) \
    F(int32_t, value168, setValue168) \
    F(int32_t, value169, setValue169) \
    F(int32_t, value170, setValue170) \
    F(int32_t, value171, setValue171) \
    F(int32_t, value172, setValue172) \
    F(int32_t, value173, setValue173) \
    F(int32_t, value174, setValue174) \
    F(int32_t, value175, setValue175) \
    F(int32_t, value176, setValue176) \
    F(int32_t, value177, setValue177) \
    F(int32_t, value178, setValue178) \
    F(int32_t, value179, setValue179) \
    F(int32_t, value180, setValue180) \
    F(int32_t, value181, setValue181) \
    F(int32_t, value182, setValue182) \
    F(int32_t, value183, setValue183) \
    F(int32_t, value184, setValue184) \
    F(int32_t, value185, setValue185) \
    F(int32_t, value186, setValue186) \
    F(int32_t, value187, setValue187) \
    F(int32_t, value188, setValue188) \
    F(int32_t, value189, setValue189) \
    F(int32_t, value190, setValue190) \
    F(int32_t, value191, setValue191) \
    F(int32_t, value192, setValue192) \
    F(int32_t, value193, setValue193) \
    F(int32_t, value194, setValue194) \
    F(int32_t, value195, setValue195) \
    F(int32_t, value196, setValue196) \
    F(int32_t, value197, setValue197) \
    F(int32_t, value198, setValue198) \
    F(int32_t, value199, setValue199)

// 200 setters: the last one, or a name none of them has, is found after searching them all.
class Wide : public ModelObject {
    DECLARE_MODEL(Wide, ModelObject, WIDE_FIELDS)
};
DEFINE_CLASS(Wide)

namespace {

constexpr int kComponents = 200;
constexpr const char* kScript = "total = 0\nfunction update(dt) total = total + dt end\n";

std::vector<Ref<ESLuaComponent>>& scripted() {
    static std::vector<Ref<ESLuaComponent>>* components = [] {
        auto* made = new std::vector<Ref<ESLuaComponent>>;
        for (int i = 0; i < kComponents; ++i) {
            Ref<ESLuaComponent> c = make<ESLuaComponent>();
            c->loadScriptText(kScript, "=bench");
            made->push_back(c);
        }
        return made;
    }();
    return *components;
}

std::vector<lua_State*>& bareStates() {
    static std::vector<lua_State*>* states = [] {
        auto* made = new std::vector<lua_State*>;
        for (int i = 0; i < kComponents; ++i) {
            lua_State* L = luaL_newstate();
            luaL_openlibs(L);
            luaL_dostring(L, kScript);
            made->push_back(L);
        }
        return made;
    }();
    return *states;
}

void scriptedUpdate(benchmark::State& state) {
    for (auto _ : state)
        for (const Ref<ESLuaComponent>& c : scripted()) c->updateWithTimeElapsed(0.016);
}

void bareUpdate(benchmark::State& state) {
    for (auto _ : state) {
        for (lua_State* L : bareStates()) {
            lua_getglobal(L, "update");
            lua_pushnumber(L, 0.016);
            if (lua_pcall(L, 1, 0, 0) != LUA_OK) lua_pop(L, 1);
        }
    }
}

void cachedLookup(benchmark::State& state) {
    LocSelectorMapper& mapper = LocSelectorMapper::instance();
    const ClassInfo& cls = Wide::staticClassInfo();
    for (auto _ : state) benchmark::DoNotOptimize(mapper.selectorOfClass(cls, "setValue199"));
}

void searchedLookup(benchmark::State& state) {
    const ClassInfo& cls = Wide::staticClassInfo();
    for (auto _ : state) benchmark::DoNotOptimize(LocSelectorMapper::findSelectorOfClass(cls, "setValue199"));
}

void printSummary(const bench::BestTimes& times) {
    std::printf("update hook of 200 scripted components / bare lua_pcall: %.2f (goal <= 1.5)\n", times.ratio("scriptedUpdate", "bareUpdate"));
    std::printf("search of 200 operations / cached look-up: %.2f (goal >= 10)\n", times.ratio("searchedLookup", "cachedLookup"));
}

}  // namespace

int main(int argc, char** argv) {
    registerFoundationClasses();
    registerPALClasses();
    registerEntityComponentClasses();
    registerLuaClasses();
    Log::setSink([](std::string_view) {});
    scripted();
    bareStates();
    benchmark::RegisterBenchmark("scriptedUpdate", scriptedUpdate)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("bareUpdate", bareUpdate)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("cachedLookup", cachedLookup)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("searchedLookup", searchedLookup)->Unit(benchmark::kNanosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
