# Named resources: chsl_add_resource(OUT_VAR NAME file) turns a file into a generated header
# that defines the resource's bytes and registers them under NAME when the program starts.
# The unit that uses the resource includes "<NAME>.res.inc", so the registration lives in a
# translation unit that is always linked.
set(CHSL_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResource.cmake)

function(chsl_add_resource target name file)
    get_filename_component(abs ${file} ABSOLUTE)
    set(outdir ${CMAKE_CURRENT_BINARY_DIR}/res)
    set(out ${outdir}/${name}.res.inc)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DNAME=${name} -P ${CHSL_EMBED_SCRIPT}
        DEPENDS ${abs} ${CHSL_EMBED_SCRIPT}
        COMMENT "Embedding resource ${name}"
        VERBATIM)
    target_sources(${target} PRIVATE ${out})
    target_include_directories(${target} PRIVATE ${outdir})
endfunction()
