#pragma once
// The process starts' contract (platform/process.h), one typed suite for every backend. A
// backend's test instantiates it with a Backend type whose stand-in clients record each run,
// so that no real client ever starts:
//   struct Backend {
//       void SetUp(); void TearDown();
//       bool AnyRan();       // a stand-in has recorded a run by now
//       bool WaitForARun();  // waits (bounded) until one has
//       static platform::StartReport StartClient(const sessions::ClientStart&);  // the
//           system's client start: the client table's (sessions/) or the backend's own
//   };
// See also tests/sessions/tst_client_start_posix.cpp and tests/win32/tst_start_client.cpp.

#include "platform/error_codes.h"
#include "platform/process.h"
#include "sessions/client_start.h"
#include "platform/program_end.h"

#include <gtest/gtest.h>

#include <string>

template <class Backend>
class ProcessContract : public testing::Test {
protected:
    void SetUp() override { backend_.SetUp(); }
    void TearDown() override {
        platform::ResetEndingForTesting();
        backend_.TearDown();
    }
    static sessions::ClientStart Start(sessions::ClientKind kind, const std::string& host,
                                       const std::string& user, bool waited = false) {
        sessions::ClientStart start{kind, host, user, {}, waited, {}};
        start.console.own = true;
        return start;
    }

    Backend backend_;
};

TYPED_TEST_SUITE_P(ProcessContract);

TYPED_TEST_P(ProcessContract, UnwaitedStartReturnsAndTheProgramRuns) {
    const platform::StartReport report =
        TypeParam::StartClient(this->Start(sessions::ClientKind::Telnet, "127.0.0.2", ""));
    ASSERT_TRUE(report.started()) << report.error() << " " << report.reason;
    EXPECT_FALSE(report.command.empty());
    EXPECT_TRUE(this->backend_.WaitForARun());
}

// A waited start returns once its program has ended: its run is recorded by then.
TYPED_TEST_P(ProcessContract, WaitedStartReturnsTheEndedProgramsStatus) {
    const platform::StartReport report =
        TypeParam::StartClient(this->Start(sessions::ClientKind::Ssh, "127.0.0.1", "Qel", true));
    ASSERT_TRUE(report.started()) << report.error() << " " << report.reason;
    EXPECT_EQ(report.exitStatus, 0);
    EXPECT_TRUE(this->backend_.AnyRan());
}

// A value its client would read as an option, or no host at all, is refused before anything
// runs, with words a user can act on.
TYPED_TEST_P(ProcessContract, RefusedValuesStartNothing) {
    using sessions::ClientKind;
    const struct {
        const char* name;
        ClientKind kind;
        const char* host;
        const char* user;
    } cases[] = {
        {"host_as_option", ClientKind::Telnet, "-l", ""},
        {"login_as_option", ClientKind::Ssh, "127.0.0.1", "-oProxyCommand=calc"},
        {"empty_host", ClientKind::Telnet, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::StartReport report = TypeParam::StartClient(this->Start(c.kind, c.host, c.user, true));
        EXPECT_FALSE(report.started());
        EXPECT_EQ(report.error(), platform::errors::kInvalidArgument);
        EXPECT_FALSE(report.reason.empty());
    }
    EXPECT_FALSE(this->backend_.AnyRan());
}

// Once the program is ending, nothing starts any more.
TYPED_TEST_P(ProcessContract, NothingStartsOnceTheProgramEnds) {
    using sessions::ClientKind;
    platform::EndEverythingOpen();
    const struct {
        const char* name;
        sessions::ClientStart start;
    } cases[] = {
        {"console_client", this->Start(ClientKind::Telnet, "127.0.0.1", "")},
        {"waited_console", this->Start(ClientKind::SmbCredentials, "dev1", "service", true)},
        {"location", this->Start(ClientKind::SmbLocation, "dev1", "service")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypeParam::StartClient(c.start).error(), platform::errors::kCancelled);
    }
    EXPECT_FALSE(this->backend_.AnyRan());
}

// A program of the user's choice (a stand-in's name) runs with its words, whatever they hold.
TYPED_TEST_P(ProcessContract, UsersProgramRuns) {
    const platform::StartReport report =
        platform::StartProgram({"telnet", {"two words", "-x", "", "a\\\"b"}, false, {}});
    ASSERT_TRUE(report.started()) << report.error() << " " << report.reason;
    EXPECT_NE(report.command.find("telnet"), std::string::npos);
    EXPECT_TRUE(this->backend_.WaitForARun());
}

// A missing program is told by its code; once the program is ending nothing starts.
TYPED_TEST_P(ProcessContract, UsersProgramThatCannotStart) {
    const platform::StartReport missing =
        platform::StartProgram({"tarnlight-no-such-program", {"127.0.0.1"}, true, {}});
    EXPECT_EQ(missing.error(), platform::errors::kNotFound);
    EXPECT_FALSE(missing.reason.empty());
    EXPECT_EQ(missing.command, "tarnlight-no-such-program 127.0.0.1");
    platform::EndEverythingOpen();
    EXPECT_EQ(platform::StartProgram({"telnet", {}, false, {}}).error(), platform::errors::kCancelled);
    EXPECT_FALSE(this->backend_.AnyRan());
}

REGISTER_TYPED_TEST_SUITE_P(ProcessContract, UnwaitedStartReturnsAndTheProgramRuns,
                            WaitedStartReturnsTheEndedProgramsStatus, RefusedValuesStartNothing,
                            NothingStartsOnceTheProgramEnds, UsersProgramRuns,
                            UsersProgramThatCannotStart);
