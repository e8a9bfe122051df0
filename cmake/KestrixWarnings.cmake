# Every project target gets the same warning set.
function(kestrix_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
