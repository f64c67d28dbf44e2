// Libraries opened at run time: the first name that loads, the functions resolved, clear errors otherwise.
#include "engine/platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

// The first name cannot be loaded, so Open has to go on to the second and leave no error behind
// from the first.
TEST(DynamicLibrary, OpensTheFirstNameThatLoadsAndResolvesItsFunctions) {
    eng::DynamicLibrary library = eng::DynamicLibrary::Open({"libno-such-library.so.9", "libm.so.6"});
    ASSERT_TRUE(library.IsOpen()) << library.Error();
    EXPECT_EQ(library.Name(), "libm.so.6");
    EXPECT_EQ(library.Error(), "");
    // The pointer's type gives the signature; Resolve only looks up the name and fills the pointer
    // in.
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(library.Resolve(cosine, "cos"));
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    const eng::DynamicLibrary moved = std::move(library);
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_FALSE(library.IsOpen()); // NOLINT(bugprone-use-after-move): the moved-from state is part of the contract
}

// The function pointer starts null and must still be null after each failed Resolve, so a caller
// can test it before calling.
TEST(DynamicLibrary, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
    eng::DynamicLibrary missing = eng::DynamicLibrary::Open({"libno-such-library.so.9", "libnor-this.so.1"});
    EXPECT_FALSE(missing.IsOpen());
    // The error keeps each name that was tried, not just the last one.
    EXPECT_NE(missing.Error().find("libno-such-library.so.9"), std::string::npos) << missing.Error();
    EXPECT_NE(missing.Error().find("libnor-this.so.1"), std::string::npos) << missing.Error();
    int (*function)() = nullptr;
    EXPECT_FALSE(missing.Resolve(function, "anything"));
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(missing.Error().find("not open"), std::string::npos) << missing.Error();

    // With no names to try, the result is simply a closed library.
    EXPECT_FALSE(eng::DynamicLibrary::Open({}).IsOpen());

    eng::DynamicLibrary math = eng::DynamicLibrary::Open({"libm.so.6"});
    ASSERT_TRUE(math.IsOpen());
    // Here the library is open and the symbol is what is missing, so the error names the function.
    EXPECT_FALSE(math.Resolve(function, "no_such_function_here"));
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(math.Error().find("no_such_function_here"), std::string::npos) << math.Error();
}
