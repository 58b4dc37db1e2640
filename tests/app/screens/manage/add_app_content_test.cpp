#include <QLocale>

#include <gtest/gtest.h>

#include "app/screens/manage/add_app_state.hpp"
#include "app/screens/manage/connect_content.hpp"
#include "app/screens/manage/found_services.hpp"
#include "core/fetch/domain/domain_reader.hpp"

namespace quillmere {
namespace {

Evidence evidence(SignalKind kind, std::string detail, std::string file, std::optional<int> line = std::nullopt) {
    return Evidence{kind, std::move(detail), std::move(file), line};
}

const ServiceRef stripe = ServiceRef::vendor("stripe");
const ServiceRef openai = ServiceRef::vendor("openai");
const ServiceRef sendgrid = ServiceRef::vendor("sendgrid");
const ServiceRef sentry = ServiceRef::vendor("sentry");
const ServiceRef actions = ServiceRef::product("github", "github-actions");

// A reading of a shop: the payment SDK in its manifest (with three pieces of evidence), an AI provider's key only
// in its env template, and a mail provider and the payment provider again in its domain's records.
AddAppState readShop() {
    AddAppState state;
    state.name = "Shop";
    state.folder = "/home/al/shop";
    state.domain = "shop.example";
    StackReport report;
    report.findings = {
        Finding{stripe,
                {evidence(SignalKind::packages, "stripe", "package.json", 12),
                 evidence(SignalKind::env, "STRIPE_KEY", ".env.example", 3),
                 evidence(SignalKind::hosts, "api.stripe.com", "src/pay.ts", 8)}},
        Finding{openai, {evidence(SignalKind::env, "OPENAI_API_KEY", ".env.example", 1)}},
    };
    DomainReport domain;
    domain.host = "shop.example";
    domain.findings = {Finding{sendgrid, {evidence(SignalKind::hosts, "MX mx.sendgrid.net", "shop.example")}},
                       Finding{stripe, {evidence(SignalKind::hosts, "CNAME x.stripe.com", "shop.example")}}};
    takeReading(state, AppReading{report, domain, 0.4, std::nullopt});
    return state;
}

TEST(AddAppContent, CleansTheTypedDomainToABareHost) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {" HTTPS://Example.COM/path ", "example.com"},
        {"\thttp://shop.example/", "shop.example"},
        {"//shop.example//a", "shop.example"},
        {"example.com:8080", ""},
        {"localhost", ""},
        {"ftp://x.com", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [typed, cleaned] : cases) EXPECT_EQ(cleanDomain(typed), cleaned) << typed;
}

TEST(AddAppContent, ShowsTheHomeFolderAsATildeOnlyAsTheLeadingPart) {
    const std::string home = "/home/al";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/home/al", "~"},
        {"/home/al/app", "~/app"},
        {"/home/alice/app", "/home/alice/app"},
        {"/srv/home/al/app", "/srv/home/al/app"},
        {"/opt/app", "/opt/app"},
    };
    for (const auto& [path, shown] : cases) EXPECT_EQ(shownPath(path, home), shown) << path;
    EXPECT_EQ(shownPath("/home/al/app", "/home/al/"), "~/app");
}

TEST(AddAppContent, StepLabelsTickThePastSteps) {
    EXPECT_EQ(stepLabel(1, 1), "1 · Choose the repo");
    EXPECT_EQ(stepLabel(1, 2), "1 · Choose the repo ✓");
    EXPECT_EQ(stepLabel(2, 2), "2 · Check what it uses");
    EXPECT_EQ(stepLabel(3, 2), "3 · Connect");
    EXPECT_EQ(stepLabel(2, 3), "2 · Check what it uses ✓");
}

TEST(AddAppContent, ReadItNeedsANameAndAFolderOrADomainAndNoReadingRunning) {
    struct Case {
        std::string name;
        std::optional<std::string> folder;
        std::string domain;
        bool reading;
        bool enabled;
    };
    const std::vector<Case> cases{
        {"Shop", "/srv/shop", "", false, true},
        {"Shop", std::nullopt, "shop.example", false, true},
        {"Shop", std::nullopt, " ", false, true},
        {"Shop", std::nullopt, "", false, false},
        {" \t ", "/srv/shop", "shop.example", false, false},
        {"Shop", "/srv/shop", "", true, false},
    };
    for (const Case& c : cases) {
        AddAppState state;
        state.name = c.name;
        state.folder = c.folder;
        state.domain = c.domain;
        state.reading = c.reading;
        EXPECT_EQ(bottomBar(state, 0), (BottomBar{"Cancel", "Read it", c.enabled})) << c.name << "|" << c.domain;
    }
    AddAppState checking;
    checking.step = 2;
    EXPECT_EQ(bottomBar(checking, 0), (BottomBar{"Back", "Watch 0 services", false}));
    EXPECT_EQ(bottomBar(checking, 1), (BottomBar{"Back", "Watch 1 service", true}));
    EXPECT_EQ(bottomBar(checking, 3), (BottomBar{"Back", "Watch 3 services", true}));
    checking.step = 3;
    EXPECT_EQ(bottomBar(checking, 3), (BottomBar{"Back", "Start watching", true}));
}

TEST(AddAppContent, RowsComeFromTheRepositoryThenTheDomainThenByHandWithoutRepeats) {
    AddAppState state = readShop();
    addByHand(state, sentry);
    addByHand(state, sendgrid);
    const std::vector<FoundRow> expected{
        {stripe, "stripe in package.json:12 · STRIPE_KEY in .env.example:3"},
        {openai, "OPENAI_API_KEY in .env.example:1"},
        {sendgrid, "From the domain · MX mx.sendgrid.net"},
        {sentry, "Added by you"},
    };
    EXPECT_EQ(foundRows(state), expected);
    EXPECT_EQ(state.added, (std::vector<ServiceRef>{sentry, sendgrid}));

    AddAppState bare;
    bare.domainReport = DomainReport{};
    bare.domainReport->findings = {Finding{sendgrid, {}}};
    EXPECT_EQ(foundRows(bare), (std::vector<FoundRow>{{sendgrid, "From the domain · "}}));
}

TEST(AddAppContent, TicksStrongAndDomainFindingsAndWhatIsAddedByHand) {
    AddAppState state = readShop();
    EXPECT_TRUE(isTicked(state, stripe));
    EXPECT_FALSE(isTicked(state, openai));  // only in an env template
    EXPECT_TRUE(isTicked(state, sendgrid));
    EXPECT_EQ(tickedServices(state), (std::vector<ServiceRef>{stripe, sendgrid}));

    // Adding a row that is shown unticked ticks it and adds no row.
    addByHand(state, openai);
    EXPECT_TRUE(isTicked(state, openai));
    EXPECT_EQ(foundRows(state).size(), 3u);

    // A second reading clears the ticks but keeps what was added by hand, ticked again.
    addByHand(state, sentry);
    state.chosen[sentry] = false;
    takeReading(state, AppReading{std::nullopt, std::nullopt, 0.1, std::nullopt});
    EXPECT_EQ(state.added, (std::vector<ServiceRef>{openai, sentry}));
    EXPECT_TRUE(isTicked(state, sentry));
    // Without a folder to read the repository report stays; the domain report goes with the domain.
    EXPECT_TRUE(state.report.has_value());
    EXPECT_FALSE(state.domainReport.has_value());
    EXPECT_FALSE(isTicked(state, openai));  // the repository's own tick wins again
}

TEST(AddAppContent, TheTitleCountsEveryRowAndTheButtonOnlyTheTicked) {
    AddAppState state = readShop();
    EXPECT_EQ(checkTitle(state), "Shop uses 3 services");
    EXPECT_EQ(bottomBar(state, tickedServices(state).size()).right, "Watch 2 services");
    AddAppState single;
    single.name = "Solo";
    addByHand(single, sentry);
    EXPECT_EQ(checkTitle(single), "Solo uses 1 service");
}

TEST(AddAppContent, SkippedFilesAreNamedWithWhyAsTheSheetsProblemUnlessTheFolderItselfCouldNotBeRead) {
    using Why = SkippedFile::Why;
    EXPECT_EQ(skippedFilesProblem({}), std::nullopt);
    EXPECT_EQ(skippedFilesProblem({{"web/package.json", Why::unreadable}}),
              "web/package.json (it couldn't be opened) was skipped, so nothing in it was found. Check it, then go "
              "back and read it again.");
    EXPECT_EQ(skippedFilesProblem({{"package.json", Why::doesntParse}, {"package-lock.json", Why::tooLarge},
                                   {"admin/package.json", Why::doesntParse}}),
              "package.json (it doesn't parse), package-lock.json (16 MiB or larger, more than Quillmere reads) and "
              "admin/package.json (it doesn't parse) were skipped, so nothing in them was found. Check them, then go "
              "back and read it again.");

    StackReport skipped;
    skipped.skippedFiles = {{"package.json", Why::doesntParse}};
    AddAppState state;
    takeReading(state, AppReading{skipped, std::nullopt, 0.1, std::nullopt});
    EXPECT_EQ(state.problem, skippedFilesProblem(skipped.skippedFiles));
    // A reading of the domain alone keeps the earlier report, and says nothing again of what it skipped.
    takeReading(state, AppReading{std::nullopt, std::nullopt, 0.1, std::nullopt});
    EXPECT_EQ(state.problem, std::nullopt);
    // A folder that couldn't be read at all is said instead.
    takeReading(state, AppReading{skipped, std::nullopt, 0.1, "Permission denied"});
    EXPECT_TRUE(state.problem->starts_with("The repo folder couldn't be read (Permission denied)"));
}

TEST(AddAppContent, TheNameFollowsTheChosenFolderUnlessTheUserTypedOne) {
    const struct {
        const char* name;
        bool typed;
        const char* chosen;
        const char* after;
    } cases[] = {
        {"", false, "/home/al/shop", "shop"},
        {"shop", false, "/home/al/blog", "blog"},
        {"Mossgrove", true, "/home/al/blog", "Mossgrove"},
        {"", true, "/home/al/blog", "blog"},
        {"  ", true, "/home/al/blog", "  "},
    };
    for (const auto& c : cases) {
        AddAppState state;
        state.name = c.name;
        state.nameTyped = c.typed;
        EXPECT_EQ(nameAfterChoosing(state, c.chosen), c.after) << '"' << c.name << "\" typed " << c.typed;
    }
}

TEST(AddAppContent, TheSummaryWritesTheSecondsWithAFullStopInEveryLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    AddAppState state = readShop();
    EXPECT_EQ(readSummary(state, "/home/al"),
              "Read in 0.40 s from ~/shop and shop.example. Your code stayed on this computer.");
    state.folder.reset();
    state.domain.clear();
    state.domainReport.reset();
    state.seconds = 12.345;
    EXPECT_EQ(readSummary(state, "/home/al"), "Read in 12.35 s. Your code stayed on this computer.");
    QLocale::setDefault(before);
}

TEST(AddAppContent, TheSummaryNamesOnlyTheDomainThatWasReadAndAnsweredNotWhatWasTypedSince) {
    // Typed into the field while the reading ran: the domain read is still the one named.
    AddAppState typed = readShop();
    typed.domain = "shop.example/Admin Page";
    EXPECT_EQ(readSummary(typed, "/home/al"),
              "Read in 0.40 s from ~/shop and shop.example. Your code stayed on this computer.");

    // Offline: no DNS, certificate or registration answered, so nothing of the domain was read.
    AddAppState offline = readShop();
    offline.domainReport->findings.clear();
    offline.domainReport->host = "example.cz";
    offline.domain = "example.cz";
    offline.domainReport->problems = {std::string(DomainReader::dnsUnreadable),
                                      std::string(DomainReader::certificateUnreadable),
                                      std::string(DomainReader::registrationUnreadable)};
    EXPECT_EQ(readSummary(offline, "/home/al"),
              "Read in 0.40 s from ~/shop. Your code stayed on this computer. Nothing of example.cz could be read "
              "now; Quillmere reads it again once it watches the app.");
    EXPECT_FALSE(domainAnswered(*offline.domainReport));
    // One part answering is enough to name it.
    offline.domainReport->problems.pop_back();
    EXPECT_TRUE(domainAnswered(*offline.domainReport));
}

TEST(AddAppContent, TheSummarySaysWhichPartsOfADomainThatAnsweredCouldntBeRead) {
    const std::string dns(DomainReader::dnsUnreadable), mail(DomainReader::mailPolicyUnreadable),
        certificate(DomainReader::certificateUnreadable), registration(DomainReader::registrationUnreadable);
    const std::string read = "Read in 0.40 s from ~/shop and shop.example. Your code stayed on this computer.";
    const struct {
        std::vector<std::string> problems;
        std::string summary;
    } cases[] = {
        {{}, read},
        {{registration}, read + " shop.example's registration couldn't be read now; Quillmere reads it again once it "
                                "watches the app."},
        {{dns, registration}, read + " shop.example's DNS and registration couldn't be read now; Quillmere reads them "
                                     "again once it watches the app."},
        {{mail, certificate}, read + " shop.example's mail policy and certificate couldn't be read now; Quillmere "
                                     "reads them again once it watches the app."},
        {{dns, certificate, registration},
         "Read in 0.40 s from ~/shop and shop.example. Your code stayed on this computer. shop.example's DNS, "
         "certificate and registration couldn't be read now; Quillmere reads them again once it watches the app."},
    };
    for (const auto& c : cases) {
        AddAppState state = readShop();
        state.domainReport->problems = c.problems;
        EXPECT_EQ(readSummary(state, "/home/al"), c.summary);
    }
}

TEST(AddAppContent, TheConnectStepSaysOnlyWhatIsReadForTheApp) {
    const Catalogue& catalogue = Catalogue::bundled();
    const auto app = [](std::vector<ServiceRef> services, bool domain) {
        WatchedApp made;
        made.id = "ID";
        made.name = "Shop";
        for (ServiceRef& service : services) {
            UsedService used;
            used.service = std::move(service);
            made.stack.services.push_back(std::move(used));
        }
        if (domain) made.domains = {"shop.example"};
        return made;
    };
    const std::vector<ServiceRef> frameworks{ServiceRef::technology("nextjs"), ServiceRef::technology("react"),
                                             ServiceRef::technology("tailwind")};
    const std::string none = "Next.js, React and Tailwind CSS have no status page or release feed to read.";
    EXPECT_EQ(watchedReads(app(frameworks, false), catalogue), (WatchedReads{"", "", none}));
    EXPECT_EQ(watchedReads(app(frameworks, true), catalogue), (WatchedReads{"", "From your domain's DNS.", none}));
    std::vector<ServiceRef> shop = frameworks;
    shop.insert(shop.begin(), stripe);
    EXPECT_EQ(watchedReads(app(shop, true), catalogue),
              (WatchedReads{"Stripe", "From their public status pages, release feeds and your domain's DNS.", none}));
    EXPECT_EQ(watchedReads(app({sendgrid, ServiceRef::technology("react")}, false), catalogue).unread,
              "React has no status page or release feed to read.");
}

TEST(AddAppContent, TheCertificateLineSaysWhoRenewsAndWarnsOfMissingMailProtectionOnlyWhenItWasRead) {
    const Date now = *civilDate(2026, 12, 14, 10, 0);
    const Date expires = *civilDate(2027, 2, 3, 0, 0);
    struct Case {
        std::optional<std::string> issuer;
        std::optional<std::string> dmarc;
        std::string line;
        std::vector<std::string> problems = {};
    };
    const std::vector<Case> cases{
        {"R3", "reject", "Certificate: R3, renews itself 3 Feb 2027"},
        {std::nullopt, "quarantine", "Certificate: ?, expires 3 Feb 2027"},
        {"Example CA", std::nullopt,
         "Certificate: Example CA, expires 3 Feb 2027 · mail isn't protected from spoofing (DMARC missing)"},
        {"Let's Encrypt", "none",
         "Certificate: Let's Encrypt, renews itself 3 Feb 2027 · mail isn't protected from spoofing (DMARC p=none)"},
        // A question that failed leaves the policy unknown, not missing.
        {"R3", std::nullopt, "Certificate: R3, renews itself 3 Feb 2027 · the mail policy couldn't be read",
         {"The mail policy couldn't be read"}},
        {"R3", std::nullopt, "Certificate: R3, renews itself 3 Feb 2027 · the mail policy couldn't be read",
         {"DNS couldn't be read"}},
        {"Example CA", std::nullopt,
         "Certificate: Example CA, expires 3 Feb 2027 · mail isn't protected from spoofing (DMARC missing)",
         {"The registration couldn't be read"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DomainReport report;
        report.certificateIssuer = c.issuer;
        report.certificateExpires = expires;
        report.dmarcPolicy = c.dmarc;
        report.problems = c.problems;
        EXPECT_EQ(certificateLine(report, now, Calendar::utc()), c.line);
    }
    DomainReport noCertificate;
    noCertificate.dmarcPolicy = std::nullopt;
    EXPECT_EQ(certificateLine(noCertificate, now, Calendar::utc()), std::nullopt);
    EXPECT_EQ(certificateLine(std::nullopt, now, Calendar::utc()), std::nullopt);
}

TEST(AddAppContent, TheMissedMenuSortsVendorsByCodePointKeepingCatalogueOrderForEqualNames) {
    Catalogue catalogue;
    const auto vendor = [](std::string id, std::string name, std::vector<std::pair<std::string, std::string>> products) {
        Vendor made;
        made.id = std::move(id);
        made.name = std::move(name);
        if (!products.empty()) {
            made.products.emplace();
            for (auto& [productId, productName] : products) {
                Product product;
                product.id = productId;
                product.name = productName;
                made.products->push_back(product);
            }
        }
        return made;
    };
    catalogue.vendors = {vendor("b2", "beta", {}), vendor("a", "Zeta", {{"z1", "Zed"}, {"z0", "Alpha"}}),
                         vendor("b1", "Beta", {}), vendor("b3", "beta", {}), vendor("e", "Émile", {})};
    const std::vector<MissedEntry> menu = missedMenu(catalogue);
    std::vector<std::string> titles;
    for (const MissedEntry& entry : menu) titles.push_back(entry.title + (entry.service ? "" : "…"));
    EXPECT_EQ(titles, (std::vector<std::string>{"Beta", "Zeta…", "beta", "beta", "Émile"}));
    EXPECT_EQ(menu[2].service, ServiceRef::vendor("b2"));
    EXPECT_EQ(menu[3].service, ServiceRef::vendor("b3"));
    EXPECT_EQ(menu[1].products, (std::vector<std::pair<std::string, ServiceRef>>{
                                    {"Zed", ServiceRef::product("a", "z1")}, {"Alpha", ServiceRef::product("a", "z0")}}));
}

TEST(AddAppContent, TheConnectStepOffersCardsByTicksAndTheHeldToken) {
    const Catalogue& catalogue = Catalogue::bundled();
    struct Case {
        std::vector<ServiceRef> ticked;
        bool hasGitHub;
        ConnectContent shown;
    };
    const std::string sharper = "Connections make it sharper. All optional.";
    const std::string without = "Watched without an account";
    const std::vector<Case> cases{
        {{actions, stripe}, false, {sharper, true, true, true, "GitHub Actions and Stripe"}},
        {{actions}, true, {sharper, true, false, false, "GitHub Actions"}},
        {{ServiceRef::product("stripe", "checkout")}, true, {sharper, true, false, true, "checkout"}},
        {{sendgrid, ServiceRef::technology("stripe")}, false, {without, false, false, false, "SendGrid and stripe"}},
    };
    for (const Case& c : cases) EXPECT_EQ(connectContent(c.ticked, c.hasGitHub, catalogue), c.shown);
}

TEST(AddAppContent, FinishingBuildsTheAppFromTheTickedServicesAndTheReadings) {
    AddAppState state = readShop();
    state.report->models = {ModelUse{"gpt-4o", {}}};
    state.report->packages = {PackageUse{"npm", "stripe", "^14.0.0", "14.2.0", "package.json"}};
    state.report->runtimes = {RuntimeUse{"nodejs", "20", "package.json", std::nullopt}};
    addByHand(state, sentry);
    const WatchedApp app = builtApp(state, "ID-1", "Shop 2");
    EXPECT_EQ(app.id, "ID-1");
    EXPECT_EQ(app.name, "Shop 2");
    ASSERT_EQ(app.stack.services.size(), 3u);
    EXPECT_EQ(app.stack.services[0].service, stripe);
    EXPECT_FALSE(app.stack.services[0].dnsOnly);  // also in the repository
    EXPECT_EQ(app.stack.services[1].service, sendgrid);
    EXPECT_TRUE(app.stack.services[1].dnsOnly);
    EXPECT_EQ(app.stack.services[2].service, sentry);
    EXPECT_FALSE(app.stack.services[2].dnsOnly);
    for (const UsedService& used : app.stack.services) {
        EXPECT_EQ(used.reliance, Reliance::degrades);
        EXPECT_TRUE(used.regions.empty());
        EXPECT_EQ(used.feature, std::nullopt);
    }
    EXPECT_EQ(app.stack.models, (std::vector<std::string>{"gpt-4o"}));
    EXPECT_EQ(app.stack.modelUses.size(), 1u);
    EXPECT_EQ(app.stack.packages.size(), 1u);
    EXPECT_EQ(app.stack.runtimes.size(), 1u);
    EXPECT_EQ(app.domains, (std::vector<std::string>{"shop.example"}));
    EXPECT_EQ(app.endpoints, (std::vector<std::string>{"https://shop.example/"}));

    state.domain.clear();
    state.domainReport.reset();
    const WatchedApp bare = builtApp(state, "ID-2", "Shop");
    EXPECT_TRUE(bare.domains.empty());
    EXPECT_TRUE(bare.endpoints.empty());
}

TEST(AddAppContent, OnlySecretsWhoseCardShowsAreStored) {
    AddAppState state;
    state.githubToken = "github_pat_1";
    state.stripeKey = "rk_live_1";
    EXPECT_EQ(secretsToStore(state, ConnectContent{"", true, true, true, ""}),
              (SecretsToStore{"github_pat_1", "rk_live_1"}));
    EXPECT_EQ(secretsToStore(state, ConnectContent{"", true, false, false, ""}), SecretsToStore{});
    state.githubToken.clear();
    EXPECT_EQ(secretsToStore(state, ConnectContent{"", true, true, true, ""}), (SecretsToStore{std::nullopt, "rk_live_1"}));
}

}  // namespace
}  // namespace quillmere
