# The engines keep their text in GBK. Their sources are UTF-8; GB18030 as the
# execution character set writes every GBK character with the GBK bytes, and
# unlike GBK it also encodes the few non-GBK characters of the standard headers.
function(target_gbk_text target)
  target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=GB18030)
endfunction()
