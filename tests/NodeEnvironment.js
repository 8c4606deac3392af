// The test programs under node see the environment they were started in (the C library's own is
// a fixed stand-in otherwise): FLIPBOOK_* settings, TMPDIR, GTEST_* options.
Module.preRun = [].concat(Module.preRun || [], () => Object.assign(ENV, process.env));
